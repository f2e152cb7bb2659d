// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/results_page.h"

#include <gtest/gtest.h>

#include "game/draw_merge.h"
#include "shell/error.h"
#include "support/results_site.h"

namespace pentad {
namespace {

// Builds an archive record from just a number and a date text, the only two fields the merge tests
// set or compare.
TDrawRec stored(int number, const char* date) {
    TDrawRec d;
    d.Number = number;
    d.setDateText(date);
    return d;
}

// Turns each record into "number date" so a whole list compares as one vector of strings; for
// example, record 4 dated "03/02/2024 E" becomes "4 03/02/2024 E".
std::vector<std::string> texts(const TDrawsArray& draws) {
    std::vector<std::string> out;
    for (const TDrawRec& d : draws) {
        out.push_back(std::to_string(d.Number) + " " + d.dateText());
    }
    return out;
}

// Days go in as yyyymmdd numbers and come out as mm/dd/yyyy with each slash percent-encoded; for
// example, 20160801 becomes 08%2F01%2F2016. The base address ends in a slash, and the path joins
// it without doubling that slash.
TEST(ResultsPage, RangeAddress) {
    EXPECT_EQ(resultsRangeAddress("http://127.0.0.1:8080/", 20160801, 20160915),
              "http://127.0.0.1:8080/site/winningNumberSearch?searchTypeIn=range&gameNameIn=PICK5&"
              "singleDateIn=&fromDateIn=08%2F01%2F2016&toDateIn=09%2F15%2F2016&n1In=&n2In=&"
              "n3In=&n4In=&n5In=&submitForm=Submit");
}

TEST(ResultsPage, ReadsTheDrawsOfEveryRowThatHoldFiveDigits) {
    // Seven rows give five draws. The first row gives both its midday (M) and evening (E) draw.
    // The second gives only midday, since "-" holds no digits. The third gives none, having four
    // and six digits. The fourth gives only evening. The fifth gives only evening, since 10 is no
    // digit. The rows dated 02/30/2024 and 3/6/2024 give nothing, though their digits are well
    // formed.
    const std::string rows = test::resultsRow("03/01/2024", "1-2-3-4-5", "6 - 7 - 8 - 9 - 0") +
                             test::resultsRow("03/02/2024", "0-0-0-0-1", "-") +
                             test::resultsRow("03/03/2024", "1-2-3-4", "1-2-3-4-5-6") +
                             test::resultsRow("03/04/2024", "", "x-1-2-3-4") +
                             test::resultsRow("03/05/2024", "1-2-10-4-5", "1-2-3-4-5") +
                             test::resultsRow("02/30/2024", "1-1-1-1-1", "2-2-2-2-2") +
                             test::resultsRow("3/6/2024", "1-1-1-1-1", "2-2-2-2-2");
    // The same rows are built into a page both ways the helper's flag allows, and the reading must
    // agree on both.
    for (bool upper : {false, true}) {
        std::vector<ResultsDraw> draws = readResultsPage(test::resultsPage(rows, upper));
        ASSERT_EQ(draws.size(), 5u);
        // Within a row the midday draw comes before the evening draw, and the date text gains " M"
        // or " E" to tell them apart.
        EXPECT_EQ(draws[0].dateText(), "03/01/2024 M");
        EXPECT_EQ(draws[0].digits, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
        EXPECT_EQ(draws[1].dateText(), "03/01/2024 E");
        EXPECT_EQ(draws[1].digits, (std::array<uint8_t, 5>{6, 7, 8, 9, 0}));
        EXPECT_EQ(draws[2].dateText(), "03/02/2024 M");
        // A word that is not a number reads as 0; a value beyond 9 is no digit.
        EXPECT_EQ(draws[3].dateText(), "03/04/2024 E");
        EXPECT_EQ(draws[3].digits, (std::array<uint8_t, 5>{0, 1, 2, 3, 4}));
        EXPECT_EQ(draws[4].dateText(), "03/05/2024 E");
    }
}

TEST(ResultsPage, MissingSectionGivesNothingAndABrokenPairFails) {
    // Empty text and a page without the results section both read as no draws rather than failing.
    EXPECT_TRUE(readResultsPage("").empty());
    EXPECT_TRUE(readResultsPage("<html><tr><td><div>03/01/2024</div></td></tr></html>").empty());
    std::string noBody = test::resultsPage(test::resultsRow("03/01/2024", "1-2-3-4-5", "-"));
    // Replacing "</thead><tbody>" (15 characters) with "<tbody>" drops the closing thead, so the
    // rows are not found and the page reads as empty.
    noBody.replace(noBody.find("</thead><tbody>"), 15, "<tbody>");
    EXPECT_TRUE(readResultsPage(noBody).empty());
    std::string open = test::resultsPage(test::resultsRow("03/01/2024", "1-2-3-4-5", "-"));
    // Cutting the page at the footer removes the section's closing marker, so the opening marker
    // has no pair and reading throws.
    open.erase(open.find("<footer"));
    try {
        readResultsPage(open);
        FAIL() << "no error";
    } catch (const Error& e) {
        // rfind from position 0 only checks that the message starts with this text; whatever
        // follows it is not compared.
        EXPECT_EQ(std::string(e.what()).rfind("Не удалось найти пару идентификаторов "
                                              "\"<section class=\"winningNumbersResults\">\" - "
                                              "\"<footer id=\"footerMain\">\" в тексте",
                                              0),
                  0u);
    }
}

// A page in any order gives the same new draws: by date, midday before
// evening, each stored or repeated draw left out, numbered after the archive.
TEST(DrawMerge, NewDrawsFollowInDateOrderWhateverThePageOrder) {
    // The second record's lowercase "e" still counts as the evening of 03/01, since the page's
    // evening draw for that day is not added below; the third record makes 20240302 the newest
    // day.
    const TDrawsArray archive{stored(1, "03/01/2024 M"), stored(2, "03/01/2024 e"),
                              stored(3, "03/02/2024 M")};
    DrawMerge merge(archive);
    EXPECT_EQ(merge.newestDay(), 20240302);
    const std::vector<ResultsDraw> page = readResultsPage(
        test::resultsPage(test::resultsRow("03/04/2024", "4-4-4-4-4", "-") +
                          test::resultsRow("03/03/2024", "3-3-3-3-3", "5-5-5-5-5") +
                          test::resultsRow("03/02/2024", "2-2-2-2-2", "6-6-6-6-6") +
                          test::resultsRow("03/01/2024", "1-1-1-1-1", "7-7-7-7-7") +
                          test::resultsRow("03/03/2024", "9-9-9-9-9", "9-9-9-9-9")));
    // 03/02 midday is stored, so only its evening is new and takes number 4, right after the
    // archive. Both draws of 03/03 are new, and 03/04 gives only midday, its evening being "-".
    // The second 03/03 row adds nothing.
    const std::vector<std::string> expected = {"4 03/02/2024 E", "5 03/03/2024 M", "6 03/03/2024 E",
                                               "7 03/04/2024 M"};
    // The arguments are the page draws, the first and last day as yyyymmdd, and the number for the
    // first new draw.
    TDrawsArray added = merge.newDraws(page, 20240301, 20240304, 4);
    EXPECT_EQ(texts(added), expected);
    // The first listing of a day wins.
    EXPECT_EQ(added[1].Digits, (std::array<uint8_t, 5>{3, 3, 3, 3, 3}));
    // On the reversed page only numbers and dates are compared, so this checks the ordering, not
    // which listing's digits win.
    std::vector<ResultsDraw> reversed(page.rbegin(), page.rend());
    EXPECT_EQ(texts(merge.newDraws(reversed, 20240301, 20240304, 4)), expected);
    // Days outside the asked range are not taken.
    EXPECT_EQ(texts(merge.newDraws(page, 20240303, 20240303, 4)),
              (std::vector<std::string>{"4 03/03/2024 M", "5 03/03/2024 E"}));

    // Once remembered they are stored: nothing new, and the newest day moves on.
    merge.remember(added);
    // Even with numbering started at 8, every draw on the page is now known.
    EXPECT_TRUE(merge.newDraws(page, 20240301, 20240304, 8).empty());
    EXPECT_EQ(merge.newestDay(), 20240304);
}

TEST(DrawMerge, TheNewestDayIsTheLatestDateStoredAnywhere) {
    // An empty archive gives 20160801 as its newest day.
    EXPECT_EQ(DrawMerge({}).newestDay(), 20160801);
    // Stored out of order: the newest date counts, not the last record.
    EXPECT_EQ(DrawMerge({stored(1, "05/01/2024 M"), stored(2, "04/01/2024 E"), stored(3, "")})
                  .newestDay(),
              20240501);
    // No readable date at all: day 0, where the site has nothing.
    EXPECT_EQ(DrawMerge({stored(1, ""), stored(2, "02/30/2024 M")}).newestDay(), 18991230);
}

}  // namespace
}  // namespace pentad
