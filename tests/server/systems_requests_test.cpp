// SPDX-License-Identifier: GPL-3.0-or-later
// The system requests, handled without sockets.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "online/catalogue_codecs.h"
#include "server/server_texts.h"
#include "server/systems_controller.h"

namespace pentad::server::test {
namespace {

namespace element = catalogue::element;

// Fixture for the system requests; the tests move the clock `now` by hand, so the times in the
// list can be checked exactly.
class SystemRequests : public CatalogueFixture {
protected:
    // A valid publication: three lines of five numbers from 1 to 7, so csize 3 matches the line
    // count. The CRLF after the last line, the non-ASCII title and the angle brackets and
    // ampersand in the URL are there so the list test can check how each comes back.
    static catalogue::SystemPublication sevenNumbers() {
        catalogue::SystemPublication s;
        s.nums = 7;
        s.olap = 2;
        s.title = "Система на 7 чисел «А»";
        s.descr = "Покрывает\r\nвсе пары";
        s.csize = 3;
        s.clist = "01 02 03 04 05\r\n03 04 05 06 07\r\n01 02 05 06 07\r\n";
        s.url = "http://example.org/системы?n=7&x=<b>";
        return s;
    }

    // Publishes, changes or (with `remove`) deletes a system as `who`, and answers the number in
    // the reply: the new or changed system's id, or 0 after a delete.
    long long put(const catalogue::SystemPublication& s, const Identity& who, bool remove = false) {
        return answer(catalogue::kSystemPutPath,
                      catalogue::systemPutForm(s, who, remove), element::kSystemNumber);
    }

    // The catalogue list as `who` sees it; by default that is a user other than the publisher, so
    // the rows show what anyone gets.
    std::vector<ReplyRow> systems(const Identity& who = bob()) {
        return post(catalogue::kSystemListPath, catalogue::systemListForm(who));
    }
};

TEST_P(SystemRequests, PublishListDownloadChangeAndDelete) {
    catalogue::SystemPublication s = sevenNumbers();
    long long id = put(s, alice());
    // The first publication in the empty catalogue gets id 1, which the later requests use
    // directly.
    EXPECT_EQ(id, 1);

    auto rows = systems();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].intField(element::kId), 1);
    EXPECT_EQ(rows[0].intField(element::kNums), 7);
    EXPECT_EQ(rows[0].intField(element::kOlap), 2);
    EXPECT_EQ(rows[0].intField(element::kCSize), 3);
    EXPECT_EQ(rows[0].base64Field(element::kTitle), s.title);
    EXPECT_EQ(rows[0].base64Field(element::kDescr), s.descr);
    EXPECT_EQ(rows[0].field(element::kAuthor), "Алиса");
    EXPECT_EQ(rows[0].field(element::kOwnerMail), "alice@example.org");
    // The URL comes back with < and > replaced by the single guillemets U+2039 and U+203A, while
    // the ampersand and the non-ASCII path stay as sent.
    EXPECT_EQ(rows[0].field(element::kUrl), "http://example.org/системы?n=7&x=\u2039b\u203A");
    EXPECT_EQ(rows[0].field(element::kCreated), "2023-11-14 22:13:20");
    EXPECT_EQ(rows[0].field(element::kDownloads), "0");
    EXPECT_EQ(rows[0].field(element::kLastDownload), "");

    // The download happens five seconds later, so its time must be the creation time plus 5
    // seconds.
    now += 5;
    auto data = post(catalogue::kSystemDataPath, catalogue::systemDataForm(1));
    ASSERT_EQ(data.size(), 1u);
    // The stored list has lost the CRLF that followed the last line in sevenNumbers().
    EXPECT_EQ(data[0].base64Field(element::kCList),
              "01 02 03 04 05\r\n03 04 05 06 07\r\n01 02 05 06 07");
    EXPECT_EQ(systems()[0].field(element::kDownloads), "1");
    EXPECT_EQ(systems()[0].field(element::kLastDownload), "2023-11-14 22:13:25");

    // changing: only the publisher, and the new time tells installations to
    // fetch the list again
    now += 100;
    // With id set, the same put request changes system 1 instead of adding a new one.
    s.id = 1;
    s.csize = 1;
    s.clist = "1,2,3,4,5";
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, catalogue::systemPutForm(s, bob(), false)),
              texts::kSystemNotOwner);
    // aliceElsewhere() is refused just as bob() is; only alice() counts as the publisher.
    EXPECT_EQ(refusal(catalogue::kSystemPutPath,
                      catalogue::systemPutForm(s, aliceElsewhere(), false)),
              texts::kSystemNotOwner);
    EXPECT_EQ(put(s, alice()), 1);
    rows = systems();
    // The creation time becomes the change time, 105 seconds (5 + 100) after the first
    // publication, while the download count of 1 is kept.
    EXPECT_EQ(rows[0].field(element::kCreated), "2023-11-14 22:15:05");
    EXPECT_EQ(rows[0].intField(element::kCSize), 1);
    EXPECT_EQ(rows[0].field(element::kDownloads), "1");

    EXPECT_EQ(refusal(catalogue::kSystemPutPath, catalogue::systemPutForm(s, bob(), true)),
              texts::kSystemNotOwner);
    // Only the owner's delete succeeds, and it answers 0. Afterwards the list is empty and a
    // download of #1 is refused with the not-found text.
    EXPECT_EQ(put(s, alice(), true), 0);
    EXPECT_TRUE(systems().empty());
    EXPECT_EQ(refusal(catalogue::kSystemDataPath, catalogue::systemDataForm(1)),
              "Система #1 не найдена в каталоге.");
}

TEST_P(SystemRequests, ListHoldsTheGamesSystemsByNumbers) {
    catalogue::SystemPublication ten = sevenNumbers();
    ten.nums = 10;
    ten.title = "Десять";
    put(ten, alice());
    put(sevenNumbers(), bob());
    catalogue::SystemPublication six = sevenNumbers();
    six.clen = 6;
    six.nums = 12;
    six.olap = 0;
    six.csize = 1;
    six.clist = "1 2 3 4 5 12";
    // clen 6 makes this a system of another game; it still takes id 3, but the list leaves it out.
    EXPECT_EQ(put(six, bob()), 3);   // another game's system

    auto rows = systems();
    ASSERT_EQ(rows.size(), 2u);
    // The two five-number systems come ordered by their count of numbers, 7 (id 2) before 10 (id
    // 1), not by id.
    EXPECT_EQ(rows[0].field(element::kId), "2");
    EXPECT_EQ(rows[1].field(element::kId), "1");
}

TEST_P(SystemRequests, InconsistentCombinationListsAreRefused) {
    struct Case {
        int csize;
        std::string clist;
        std::string message;
    };
    // Each case pairs a count and a list with its expected refusal, or with an empty message when
    // the list must be accepted. A count that differs from the line count, a short line, a number
    // outside 1..7, a leading blank line, a zero and words are each refused, and a list of only
    // blank lines is reported as missing content.
    const Case cases[] = {
        {2, "01 02 03 04 05\r\n01 02 03 04 06", ""},
        {3, "01 02 03 04 05\r\n01 02 03 04 06",
         "Количество комбинаций ( 3 ) отличается от числа строк списка ( 2 )."},
        {2, "01 02 03 04 05\r\n01 02 03 04",
         "Строка 2 списка комбинаций неверна: нужно 5 номеров от 1 до 7."},
        {1, "01 02 03 04 08", "Строка 1 списка комбинаций неверна: нужно 5 номеров от 1 до 7."},
        {2, "\r\n01 02 03 04 05", "Строка 1 списка комбинаций неверна: нужно 5 номеров от 1 до 7."},
        {1, "0 1 2 3 4", "Строка 1 списка комбинаций неверна: нужно 5 номеров от 1 до 7."},
        {1, "a b c d e", "Строка 1 списка комбинаций неверна: нужно 5 номеров от 1 до 7."},
        {0, "\r\n \r\n", "Содержимое системы должно быть указано обязательно!"},
    };
    for (const Case& c : cases) {
        catalogue::SystemPublication s = sevenNumbers();
        s.csize = c.csize;
        s.clist = c.clist;
        if (c.message.empty()) {
            EXPECT_GT(put(s, alice()), 0) << c.clist;
        } else {
            EXPECT_EQ(refusal(catalogue::kSystemPutPath, catalogue::systemPutForm(s, alice(), false)),
                      c.message)
                << c.clist;
        }
    }

    catalogue::SystemPublication shape = sevenNumbers();
    shape.nums = 4;
    // Four numbers cannot hold combinations of length 5, so the shape itself is refused.
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, catalogue::systemPutForm(shape, alice(), false)),
              "Недопустимые параметры системы: длина комбинации 5, чисел 4, блок 2.");
    // a length beyond the range of int is no length 5 after narrowing
    Form wide;
    // The form is copied field by field so that only clen changes: 4294967301 is 2^32 + 5, which a
    // 32-bit narrowing would turn into 5, and the message must show the full value.
    Form sent = catalogue::systemPutForm(sevenNumbers(), alice(), false);
    for (const auto& [name, value] : sent.fields()) {
        wide.add(name, name == "clen" ? "4294967301" : value);
    }
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, wide),
              "Недопустимые параметры системы: длина комбинации 4294967301, чисел 7, блок 2.");
    shape = sevenNumbers();
    // A title made of a single space counts as no title.
    shape.title = " ";
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, catalogue::systemPutForm(shape, alice(), false)),
              texts::kSystemNoTitle);
}

TEST_P(SystemRequests, CombinationListMustBeEscapedBase64) {
    Form form = catalogue::systemPutForm(sevenNumbers(), alice(), false);
    // Rebuilds the valid form with only the clist field replaced by the given raw text.
    auto withList = [&](const std::string& clist) {
        Form f;
        for (const auto& [name, value] : form.fields()) {
            f.add(name, name == "clist" ? clist : value);
        }
        return f;
    };
    // The three refusals come from the three layers of the field: $ is not a Base64 character, the
    // decoded text holds a backslash escape that fails unescaping, and the bytes FF FE are not
    // UTF-8.
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, withList("AB$C")),
              "Поле \"clist\" повреждено: неверная кодировка Base64.");
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, withList(catalogue::base64Encode("01\\x"))),
              "Поле \"clist\" повреждено: неверное экранирование текста.");
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, withList(catalogue::base64Encode("\xFF\xFE"))),
              "Текст поля \"clist\" не в кодировке UTF-8.");
}

// Instantiates the TEST_P cases above for the stores that the macro names.
PENTAD_ON_BOTH_STORES(SystemRequests);

TEST(CombinationList, StoredTrimmedWithCrLf) {
    // The check trims spaces around each line, accepts LF as well as CRLF, drops trailing blank
    // lines, keeps each line's own separators such as ';', and joins the lines with CRLF and no
    // final line break.
    EXPECT_EQ(checkedCombinationList(" 1 2 3 4 5 \n6;7;8;9;10\r\n\r\n", 5, 10, 2),
              "1 2 3 4 5\r\n6;7;8;9;10");
}

}  // namespace
}  // namespace pentad::server::test
