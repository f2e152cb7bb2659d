// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of the catalogue replies against hand-written replies, broken
// ones included.
#include <gtest/gtest.h>

#include "online/catalogue_client.h"
#include "online/catalogue_codecs.h"
#include "shell/error.h"

namespace pentad {
namespace {

// Both constants differ only in letter case from the mail and program id in the first reply below,
// yet that entry counts as mine and compatible, so both comparisons ignore case.
const std::string kMine = "Me@Example.org";
const std::string kApp = "{A5FC05DF-DED4-478D-ABCC-E6C460379FDB}";

// Titles, descriptions, scripts and lists travel base64-encoded in the replies, so the test
// replies are built with the same encoder.
std::string b64(const std::string& s) { return catalogue::base64Encode(s); }

TEST(CatalogueReaders, ScriptListFieldsMissingTagsAndComputedFlags) {
    // Row 7 has every field. Row 8 is marked universal, with an unreadable rating and date. Row 9
    // belongs to another program and leaves its title unclosed.
    const std::string reply =
        "<result><row><id>7</id><key_cl_name>Иван</key_cl_name><key_cl_mail>me@example.ORG"
        "</key_cl_mail><key_cl_lcid>x</key_cl_lcid><app_name>Pentad</app_name>"
        "<app_guid>{a5fc05df-ded4-478d-abcc-e6c460379fdb}</app_guid><uniapps>0</uniapps>"
        "<publics>1</publics><created>2024-02-29 23:59:58</created><rating_avg>4,25 </rating_avg>"
        "<rating_cnt>4</rating_cnt><rating_you>-1</rating_you><title>" + b64("Заголовок") +
        "</title><descr>" + b64("Текст") + "</descr></row>"
        "<row><id>8</id><app_guid>{other}</app_guid><uniapps>1</uniapps><rating_avg>abc"
        "</rating_avg><created>not a date</created></row>"
        "<row><id>9</id><app_guid>{other}</app_guid><title>" + b64("Чужой") + "</row></result>";
    std::vector<tScriptInfo> list = readScriptList(reply, kMine, kApp, 1033);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Id, 7);
    EXPECT_EQ(list[0].AuthorName, "Иван");
    EXPECT_EQ(list[0].Lcid, 1033);   // not a number: the user's language
    EXPECT_EQ(list[0].Title, "Заголовок");
    EXPECT_EQ(list[0].Descr, "Текст");
    // A comma as the decimal mark and a trailing space still read as 4.25.
    EXPECT_NEAR(list[0].RatingAvg, 4.25, 1e-9);
    EXPECT_EQ(list[0].RatingCnt, 4);
    // A rating of -1 from the user is kept as is.
    EXPECT_EQ(list[0].RatingYou, -1);
    EXPECT_TRUE(list[0].Public);
    // Mine comes from the mail, Compatible from the program id, and MineCompatible holds both at
    // once.
    EXPECT_TRUE(list[0].Mine && list[0].Compatible && list[0].MineCompatible);
    // Only a lower bound on the converted creation date is checked.
    EXPECT_GT(list[0].Created, 45000.0);
    // LastDownload has no tag in the reply and stays 0.
    EXPECT_EQ(list[0].LastDownload, 0.0);
    EXPECT_EQ(list[0].Downloads, 0);   // missing tag

    // An unreadable rating reads as 0, and an unreadable date gives a Created of 0 instead of
    // failing the list.
    EXPECT_NEAR(list[1].RatingAvg, 0.0, 1e-12);
    EXPECT_EQ(list[1].Created, 0.0);
    EXPECT_TRUE(list[1].Compatible);   // universal
    EXPECT_FALSE(list[1].Mine);
    EXPECT_FALSE(list[2].Compatible);  // bound to another program
    EXPECT_EQ(list[2].Title, "");      // "<title>" never closed
}

// A server that says which entries are the user's own is believed over the
// mail: an entry published by somebody else under the user's mail is not his.
TEST(CatalogueReaders, TheServersOwnMarkDecidesOverTheMail) {
    // Row 1 carries the user's mail but the server marks it as not the user's. Row 2 carries
    // another mail but is marked as the user's own.
    const std::string scripts =
        "<result><row><id>1</id><key_cl_mail>me@example.org</key_cl_mail><rating_you>0"
        "</rating_you><own>0</own></row><row><id>2</id><key_cl_mail>old@example.org"
        "</key_cl_mail><own>1</own></row></result>";
    std::vector<tScriptInfo> list = readScriptList(scripts, kMine, kApp, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].Mine);
    // MineCompatible falls together with Mine.
    EXPECT_FALSE(list[0].MineCompatible);
    EXPECT_TRUE(list[1].Mine);

    // Row 3 has the server's own mark set to 0. Row 4 has no such mark, so it is judged by the
    // mail alone.
    const std::string systems =
        "<result><row><id>3</id><nums>6</nums><olap>0</olap><csize>1</csize><cl_mail>"
        "me@example.org</cl_mail><own>0</own></row><row><id>4</id><nums>6</nums><olap>0"
        "</olap><csize>1</csize><cl_mail>me@example.org</cl_mail></row></result>";
    std::vector<tSystemInfo> sys = readSystemList(systems, kMine);
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_FALSE(sys[0].Mine);
    EXPECT_TRUE(sys[1].Mine);   // an older server: the mail decides
}

// One error row fails the whole list, even after a good row, and its text becomes the message.
TEST(CatalogueReaders, RefusalsAndBrokenShapesFail) {
    try {
        readScriptList("<result><row><id>1</id></row><row><error>Нет доступа</error></row>"
                       "</result>",
                       kMine, kApp, 0);
        FAIL() << "a refusal row must fail the list";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Нет доступа");
    }
    // A row left open and a row closed only by the end of the result are both shapes that throw.
    EXPECT_THROW(readScriptList("<result><row><id>1</id>", kMine, kApp, 0), Error);
    EXPECT_THROW(readScriptList("<result><row><id>1</id></result>", kMine, kApp, 0), Error);
    // Text with no result element at all gives an empty list, not an error.
    EXPECT_TRUE(readScriptList("no reply shape at all", kMine, kApp, 0).empty());
    // An error tag holding only a space is no refusal, so the row is still read.
    EXPECT_TRUE(readScriptList("<result><row><error> </error><id>3</id></row></result>", kMine,
                               kApp, 0)
                    .size() == 1);

    // readAnswer returns the named integer from the reply's row. It throws when there is no row,
    // when the value is not a whole number, or when the named field is absent.
    EXPECT_EQ(readAnswer("<result><row><res_code>2</res_code></row></result>", "res_code"), 2);
    EXPECT_THROW(readAnswer("<result></result>", "res_code"), Error);
    EXPECT_THROW(readAnswer("<result><row><res_code>2x</res_code></row></result>", "res_code"),
                 Error);
    EXPECT_THROW(readAnswer("<result><row><ret_code>0</ret_code></row></result>", "res_code"),
                 Error);

    // Numbers beyond 32 bits do not wrap around into another id or count.
    EXPECT_THROW(readAnswer("<result><row><id>4294967301</id></row></result>", "id"), Error);
    // The lowest 32-bit value is still accepted, and the result compares as a 64-bit integer.
    EXPECT_EQ(readAnswer("<result><row><id>-2147483648</id></row></result>", "id"), -2147483648LL);
    std::vector<tScriptInfo> wide = readScriptList(
        "<result><row><id>5</id><rating_cnt>4294967301</rating_cnt></row></result>", kMine, kApp,
        0);
    ASSERT_EQ(wide.size(), 1u);
    // Inside a list an oversized count reads as 0 rather than failing. readSystemNumber gives -1
    // for the same kind of overflow.
    EXPECT_EQ(wide[0].RatingCnt, 0);
    EXPECT_EQ(readSystemNumber("<result><row><id_systems>4294967308</id_systems></row></result>"),
              -1);
}

TEST(CatalogueReaders, ScriptTextComesFromTheFirstRowBeginningWithScript) {
    // The first row's script follows an id, so it does not begin the row and is skipped. The
    // second row begins, after a space, with an uppercase tag closed in lowercase, and it is
    // chosen. The third row comes too late to count.
    const std::string reply = "<result><row><id>1</id><script>" + b64("не то") +
                              "</script></row><row> <SCRIPT>" + b64("строка 1\r\nстрока 2") +
                              "</script></row><row><script>" + b64("позже") +
                              "</script></row></result>";
    // The decoded text keeps its CR LF line breaks.
    EXPECT_EQ(readScriptText(reply), "строка 1\r\nстрока 2");
    EXPECT_EQ(readScriptText("<result></result>"), "");
}

TEST(CatalogueReaders, SystemListNeedsIntegersWhereTheyCount) {
    // Downloads holds "n/a" and reads as 0, whereas the integer fields tested below must parse.
    const std::string good =
        "<result><row><id>3</id><nums>7</nums><olap>1</olap><csize>12</csize><title>" +
        b64("Семь") + "</title><descr>" + b64("Д") +
        "</descr><author>Иван</author><cl_mail>i@x</cl_mail><url>http://x/</url>"
        "<created>2024-01-01 00:00:00</created><downloads>n/a</downloads></row></result>";
    std::vector<tSystemInfo> list = readSystemList(good, "");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Id, 3);
    EXPECT_EQ(list[0].Nums, 7);
    EXPECT_EQ(list[0].Olap, 1);
    EXPECT_EQ(list[0].CSize, 12);
    EXPECT_EQ(list[0].Title, "Семь");
    EXPECT_EQ(list[0].OwnerMail, "i@x");
    EXPECT_EQ(list[0].Downloads, 0);

    // Each broken value replaces its own field in the good reply. The field name is the text
    // between '<' and the first '>'. The end lies past the closing tag, which is the name plus 3
    // characters; for csize, "</csize>" is 5 + 3 = 8 characters.
    for (const char* broken : {"<csize>12.5</csize>", "<csize></csize>", "<nums>seven</nums>",
                               "<olap>-</olap>"}) {
        std::string reply = good;
        const std::string name = std::string(broken).substr(1, std::string(broken).find('>') - 1);
        const size_t at = reply.find("<" + name + ">");
        const size_t end = reply.find("</" + name + ">") + name.size() + 3;
        reply.replace(at, end - at, broken);
        EXPECT_THROW(readSystemList(reply, ""), Error) << broken;
    }
    std::string noId = good;
    // Removing the 10-character id element also fails the list.
    noId.replace(noId.find("<id>3</id>"), 10, "");
    EXPECT_THROW(readSystemList(noId, ""), Error);
}

TEST(CatalogueReaders, SystemDataAndNumberAnswers) {
    // A row with an empty clist is passed over, and the first non-empty one is decoded.
    EXPECT_EQ(readSystemCList("<result><row><clist></clist></row><row><clist>" +
                              b64("01 02 03 04 05") + "</clist></row></result>"),
              "01 02 03 04 05");
    // A row giving -1 does not end the search, so the later 12 is returned. A non-number gives -1,
    // and an error row throws.
    EXPECT_EQ(readSystemNumber("<result><row><id_systems>-1</id_systems></row><row>"
                               "<id_systems>12</id_systems></row></result>"),
              12);
    EXPECT_EQ(readSystemNumber("<result><row><id_systems>x</id_systems></row></result>"), -1);
    EXPECT_THROW(readSystemNumber("<result><row><error>Только владелец</error></row></result>"),
                 Error);
}

TEST(CatalogueReaders, DatesTravelThroughLocalTimeAndBack) {
    // 1719837296 seconds is 12:34:56 UTC on that day, so the reply's time is read as UTC before it
    // becomes local time and comes back unchanged.
    const DateTime local = replyDateToLocal("2024-07-01 12:34:56");
    ASSERT_GT(local, 0.0);
    EXPECT_EQ(localToUnixSeconds(local), 1719837296);
    EXPECT_EQ(catalogueDateText(unixSecondsToLocal(1719837296)), catalogueDateText(local));
    // A zero DateTime prints as empty text, and an impossible calendar date converts to 0.
    EXPECT_EQ(catalogueDateText(0), "");
    EXPECT_EQ(replyDateToLocal("2024-02-30 00:00:00"), 0.0);
}

}  // namespace
}  // namespace pentad
