// SPDX-License-Identifier: GPL-3.0-or-later
// Broken requests get one "<error>" row, never a crash or a server failure.
#include <gtest/gtest.h>

#include <random>

#include "catalogue_fixture.h"
#include "online/catalogue_codecs.h"
#include "server/server_texts.h"

namespace pentad::server::test {
namespace {

using MalformedRequests = CatalogueFixture;

const std::string_view kPaths[] = {
    catalogue::kScriptListPath, catalogue::kScriptDataPath,   catalogue::kScriptRatePath,
    catalogue::kScriptTitlePath, catalogue::kScriptPutPath,   catalogue::kScriptRatesPath,
    catalogue::kSystemListPath,  catalogue::kSystemDataPath,  catalogue::kSystemPutPath,
};

// Each first[i] pairs with kPaths[i] by position, so a new path needs its expected field inserted
// at the same index. For example, index 4 is the script put path, which is checked first for
// del_mode, and index 6 is the system list path, checked first for comblen. Streaming kPaths[i]
// names the path that failed.
TEST_P(MalformedRequests, EmptyBodyNamesTheFirstMissingField) {
    const char* first[] = {"fltid", "scr_id",   "scr_id", "scr_id", "del_mode",
                           "scr_id", "comblen", "sys_id", "del_mode"};
    for (size_t i = 0; i < std::size(kPaths); ++i) {
        EXPECT_EQ(refusal(kPaths[i], ""), "В запросе нет поля \"" + std::string(first[i]) + "\".")
            << kPaths[i];
    }
}

TEST_P(MalformedRequests, EveryFieldIsChecked) {
    // The body has every identity field except cl_mail, so the refusal must name exactly that one.
    // This shows the check goes past the first few fields.
    EXPECT_EQ(refusal(catalogue::kScriptListPath, "fltid=1&appid=x&appver=1&hwdid=h&cl_name=n"),
              "В запросе нет поля \"cl_mail\".");
    EXPECT_EQ(refusal(catalogue::kScriptDataPath, "scr_id=1x"),
              "Поле \"scr_id\" должно содержать целое число.");
    // Twenty digits do not fit a 64-bit integer, and the overflow is reported with the same
    // message as trailing junk like "1x".
    EXPECT_EQ(refusal(catalogue::kScriptDataPath, "scr_id=99999999999999999999"),
              "Поле \"scr_id\" должно содержать целое число.");
    // A broken percent escape fails the whole form with kBadForm before any single field is
    // judged.
    EXPECT_EQ(refusal(catalogue::kScriptDataPath, "scr_id=%zz"), texts::kBadForm);
    // The decoded title ends in a lone backslash, which is refused as a bad text escape rather
    // than as bad form encoding.
    EXPECT_EQ(refusal(catalogue::kScriptTitlePath, "scr_id=1&scr_title=a%5C"),
              "Поле \"scr_title\" повреждено: неверное экранирование текста.");
    EXPECT_EQ(refusal(catalogue::kScriptTitlePath, "scr_id=1&scr_title=%CF%F0%E8"),
              "Текст поля \"scr_title\" не в кодировке UTF-8.");

    // The test copies a valid list form field by field and replaces only cl_name, with 65
    // characters. That is one over the 64-character limit named in the message, so every other
    // check passes.
    Form form = catalogue::scriptListForm(1, alice());
    Form longName;
    for (const auto& [name, value] : form.fields()) {
        longName.add(name, name == "cl_name" ? std::string(65, 'x') : value);
    }
    EXPECT_EQ(refusal(catalogue::kScriptListPath, longName),
              "Поле \"cl_name\" длиннее 64 символов.");

    catalogue::ScriptPublication p;
    p.title = "Пустой";
    // A script of only spaces and line breaks counts as empty.
    p.script = " \r\n ";
    EXPECT_EQ(refusal(catalogue::kScriptPutPath, catalogue::scriptPutForm(p, alice())),
              texts::kScriptEmpty);
    p.script = "x";
    Identity noMail = alice();
    noMail.mail.clear();
    EXPECT_EQ(refusal(catalogue::kScriptPutPath, catalogue::scriptPutForm(p, noMail)),
              texts::kNoMail);
    Identity noName = alice();
    noName.name = "  ";
    EXPECT_EQ(refusal(catalogue::kScriptPutPath, catalogue::scriptPutForm(p, noName)),
              texts::kNoAuthor);
    // Every other field is present, so only the unknown del_mode value can cause this refusal.
    EXPECT_EQ(refusal(catalogue::kScriptPutPath,
                      "del_mode=2&scr_id=1&appid=a&appver=1&hwdid=h&cl_name=n&cl_mail=m&cl_lcid=0"),
              "Неизвестный режим запроса (del_mode=2).");
}

TEST_P(MalformedRequests, OversizedBodyAndUnknownPath) {
    // The pad value alone is kMaxRequestBytes long, so the body goes over the limit by the length
    // of its prefix.
    std::string body = "scr_id=1&pad=" + std::string(catalogue::kMaxRequestBytes, 'a');
    EXPECT_EQ(refusal(catalogue::kScriptDataPath, body), texts::kTooLarge);

    // An unknown path is the one case here with status 404, yet it still answers with exactly one
    // row holding the error.
    ServiceReply reply = service->handle("/scripts/scr_nothing.php", "a=1");
    EXPECT_EQ(reply.status, 404);
    auto rows = catalogue::readReply(reply.body);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].error(), "Неизвестный запрос \"/scripts/scr_nothing.php\".");
}

// Random forms from the requests' own field names and hostile values: every
// reply must stay in the tag shape. The seed is fixed, so a failure repeats.
TEST_P(MalformedRequests, RandomFormsAlwaysGetWellShapedReplies) {
    // One published entry gives list, data and rating requests a real row to hit, not only empty
    // results.
    publish(alice(), "Есть что найти");
    const char* names[] = {"fltid", "scr_id", "rate_value", "rate_notes", "scr_title",
                           "del_mode", "scr_uniapps", "scr_publics", "scr_descr", "scr_script",
                           "appid", "appver", "hwdid", "cl_name", "cl_mail", "cl_lcid",
                           "comblen", "maxnums", "sys_id", "nums", "clen", "olap", "title",
                           "descr", "csize", "clist", "url"};
    // The values cover empty, numeric, overflowing, escape and markup text, raw high bytes,
    // base64-like text, a 70-character string and an embedded NUL. The two-argument string
    // constructor keeps that NUL.
    const std::string values[] = {"",   "0",  "1",  "-1",  "5",    "6",      "9999999999",
                                  "x",  "\\", "\\n", "%",   "<row>", "\xD0\xAF", "\xFF",
                                  "Zg==", "====", "01 02 03 04 05", "1;2;3;4;5",
                                  std::string(70, 'w'), std::string("\0a", 2)};
    std::mt19937 random(20240601);
    for (int i = 0; i < 3000; ++i) {
        Form form;
        // Forms get 0 to 19 fields, and names may repeat, so empty forms and duplicate fields both
        // occur.
        int count = static_cast<int>(random() % 20);
        for (int k = 0; k < count; ++k) {
            form.add(names[random() % std::size(names)], values[random() % std::size(values)]);
        }
        std::string_view path = kPaths[random() % std::size(kPaths)];
        ServiceReply reply = service->handle(path, form.body());
        // Bad input on a known path must still get status 200. Every row must have non-empty text,
        // and the path and body are printed on failure.
        ASSERT_EQ(reply.status, 200);
        auto rows = catalogue::readReply(reply.body);
        for (const auto& row : rows) {
            ASSERT_FALSE(row.text().empty()) << path << " " << form.body();
        }
    }
}

PENTAD_ON_BOTH_STORES(MalformedRequests);

}  // namespace
}  // namespace pentad::server::test
