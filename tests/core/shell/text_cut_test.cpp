// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/text_cut.h"

#include <gtest/gtest.h>

#include "online/catalogue_form.h"
#include "online/web_text.h"
#include "shell/error.h"

namespace pentad {
namespace {

// Each case traces cutBetween. Markers match without regard to case, so "<B>" is found for "<b>"
// and "</b>" for "</B>". The text between them is trimmed and then unquoted, so "\"x \"\"y\"\"
// z\"" gives x "y" z. A missing start marker gives an empty result, and an empty end marker takes
// the rest of the text, trimmed.
TEST(TextCut, CutBetweenFindsMarkersWithoutRegardToCaseTrimsAndUnquotes) {
    EXPECT_EQ(cutBetween("a <B> \"x \"\"y\"\" z\" </b> c", "<b>", "</B>"), "x \"y\" z");
    EXPECT_EQ(cutBetween("no marker here", "<b>", "</b>"), "");
    EXPECT_EQ(cutBetween("<b> rest of it ", "<b>", ""), "rest of it");
    // The end marker is looked for only after the start marker.
    EXPECT_EQ(cutBetween("</b><b>x</b>", "<b>", "</b>"), "x");
}

// A missing end marker is handled by mode: Strict throws an Error, ToEnd takes the rest of the
// text and trims it to "open", and Empty returns an empty string.
TEST(TextCut, MissingEndMarkerDependsOnMode) {
    try {
        cutBetween("<b>open", "<b>", "</b>", CutMode::Strict);
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message is compared exactly, with both markers, its two carriage returns and the
        // searched text in brackets, so any change in its wording or layout fails here.
        EXPECT_STREQ(e.what(),
                     "Не удалось найти пару идентификаторов \"<b>\" - \"</b>\" в тексте\r\r"
                     "[<b>open]!");
    }
    EXPECT_EQ(cutBetween("<b>open ", "<b>", "</b>", CutMode::ToEnd), "open");
    EXPECT_EQ(cutBetween("<b>open", "<b>", "</b>", CutMode::Empty), "");
}

// The page is 100003 characters long. The message must stay under 2200 characters, and "xxx...]!"
// shows that only the start of the text is quoted, with the cut marked by "...".
TEST(TextCut, PairMessageOfAHugeTextShowsItsBeginning) {
    std::string page = "<b>" + std::string(100000, 'x');
    try {
        // No mode is passed, and the test expects a throw, so the default mode acts as Strict when
        // the end marker is missing.
        cutBetween(page, "<b>", "</b>");
        FAIL() << "no error";
    } catch (const Error& e) {
        std::string text = e.what();
        EXPECT_LT(text.size(), 2200u);
        EXPECT_NE(text.find("xxx...]!"), std::string::npos);
    }
}

// cutNext takes the view by reference and moves it past the end marker, so repeated calls walk
// through rows. After "one", the blank that follows "</tr>" stays in rest, and the next row's
// markers match in either case.
TEST(TextCut, CutNextConsumesThroughTheEndMarker) {
    std::string source = "<tr>one</tr> <TR>two</TR><tr>three";
    std::string_view rest(source);
    EXPECT_EQ(cutNext(rest, "<tr>", "</tr>"), "one");
    EXPECT_EQ(rest, " <TR>two</TR><tr>three");
    EXPECT_EQ(cutNext(rest, "<tr>", "</tr>"), "two");
    EXPECT_EQ(rest, "<tr>three");
    // Copies of rest let each fallback mode try the same "<tr>three". Each of them consumes the
    // copy to its end.
    std::string_view copy = rest;
    EXPECT_EQ(cutNext(copy, "<tr>", "</tr>", CutMode::ToEnd), "three");
    EXPECT_TRUE(copy.empty());
    copy = rest;
    EXPECT_EQ(cutNext(copy, "<tr>", "</tr>", CutMode::Empty), "");
    EXPECT_TRUE(copy.empty());
    // rest itself is still "<tr>three", which has no "</tr>", so the default mode throws.
    EXPECT_THROW(cutNext(rest, "<tr>", "</tr>"), Error);
    // Without a start marker the source stays.
    std::string_view none("abc");
    EXPECT_EQ(cutNext(none, "<tr>", "</tr>"), "");
    EXPECT_EQ(none, "abc");
}

// cutToNext skips up to the marker and returns the trimmed text before its next occurrence, which
// stays in rest. The last piece runs to the end and empties rest, and an empty rest gives "". For
// example, "head<tr> a <tr>b<TR>c" yields "a" and leaves "<tr>b<TR>c".
TEST(TextCut, CutToNextAndCutTwice) {
    std::string source = "head<tr> a <tr>b<TR>c";
    std::string_view rest(source);
    EXPECT_EQ(cutToNext(rest, "<tr>"), "a");
    EXPECT_EQ(rest, "<tr>b<TR>c");
    EXPECT_EQ(cutToNext(rest, "<tr>"), "b");
    EXPECT_EQ(cutToNext(rest, "<tr>"), "c");
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(cutToNext(rest, "<tr>"), "");

    // The first cut gives "junk<in> body </out>tail". That text is then narrowed to what lies
    // after "<in>" and before "</out>", and trimmed to "body". The fifth argument names the
    // closing marker and the sixth the opening one.
    EXPECT_EQ(cutTwice("x<s>junk<in> body </out>tail</s>", "<s>", "</s>", CutMode::Strict, "</out>",
                       "<in>"),
              "body");
}

// Outer blanks are trimmed, and a text wrapped in quotes loses them, with "" turned into ". A lone
// inner quote is dropped, as "\"a\"b\"" shows. A single quote character is left as it is, and text
// that does not start with a quote is kept unchanged.
TEST(TextCut, Unquote) {
    EXPECT_EQ(unquote("  \"a \"\"b\"\" c\"  "), "a \"b\" c");
    EXPECT_EQ(unquote("\"a\"b\""), "ab");
    EXPECT_EQ(unquote("\""), "\"");
    EXPECT_EQ(unquote("\"\""), "");
    EXPECT_EQ(unquote("plain \"x\""), "plain \"x\"");
}

TEST(WebText, QueriesAndAddresses) {
    EXPECT_EQ(joinQuery("a=1", "b=2"), "a=1&b=2");
    EXPECT_EQ(joinQuery("", "b=2"), "b=2");
    EXPECT_EQ(joinQuery("a=1", ""), "a=1");
    EXPECT_EQ(addressBase("http://h/scripts/x.php?a=1"), "http://h/scripts/");
    EXPECT_EQ(addressBase("nothing"), "");
    EXPECT_TRUE(isHttps("HTTPS://host/"));
    EXPECT_FALSE(isHttps("http://host/"));
    EXPECT_FALSE(isHttps("https:/"));
    EXPECT_EQ(catalogue::formEncodeValue("a b&c=д~"), "a+b%26c%3D%D0%B4~");
}

}  // namespace
}  // namespace pentad
