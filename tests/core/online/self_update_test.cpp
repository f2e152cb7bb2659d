// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/self_update.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "online/update_install.h"
#include "online/update_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/shell.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/update_keys.h"
#include "support/update_server.h"

// Declared so the running-program test can hand this process's environment to posix_spawn.
extern char** environ;

namespace pentad {
namespace {

namespace fs = std::filesystem;

// Returns the zlib CRC-32 of the bytes as eight lowercase hex digits, the form written into
// ChecksumCRC32. For example, a CRC of 0x1a2b becomes "00001a2b". The seed 0L is zlib's starting
// value for a fresh CRC.
std::string crcOf(const std::string& bytes) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()),
                      static_cast<uInt>(bytes.size()));
    // Eight digits plus the terminator fit well inside sixteen bytes.
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc));
    return text;
}

// Packages are sh scripts. Checksums and signatures are always taken over these wrapped bytes,
// never over the bare body, so a helper must sign what script returns.
std::string script(const std::string& body) { return "#!/bin/sh\n" + body + "\n"; }

using test::UpdateServer;

// The description's path on the test server; DescriptionTextFallsBackThroughItsNames puts the
// UpdDescr files under the same autoupdates folder.
constexpr const char* kCfg = "/files/autoupdates/Kestrel_AU.cfg";
constexpr const char* kPackage = "/files/autoupdates/pentad-5.3.0.121.run";
constexpr const char* kNewVersion = "5.3.0.121";

// Every file and folder below `folder` with its bytes ("<dir>" for a folder).
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // Names are relative to `folder` and a map orders them, so two snapshots of the same tree
    // compare equal with ==, contents included.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = entry.is_directory() ? std::string("<dir>")
                                           : std::string(std::istreambuf_iterator<char>(in),
                                                         std::istreambuf_iterator<char>());
    }
    return files;
}

// Each test gets a fresh program folder whose update-keys folder holds the publisher's public key,
// a separate outside folder for files the update must not touch, a local server, and a scripted
// interface that records every message shown.
class SelfUpdateTest : public ::testing::Test {
protected:
    // The shell is built on `ui`, which works because `ui` is declared before `shell` and is
    // therefore constructed first.
    SelfUpdateTest() : shell(ui) {
        fs::create_directories(program.file(kUpdateKeysFolder));
        // Cases that remove or add key files put this one back before the fixture's last run.
        publisher.writePublic(program.file("update-keys/publisher.pem"));
    }

    // The description with the program section and optional global lists.
    void describe(const std::string& verId, const std::string& downloadUrl,
                  const std::string& checksum, const std::string& signature,
                  const std::string& programExtra = "", const std::string& global = "") {
        // The INI uses CRLF line ends. Global lists go inside [GlobalOptions] ahead of [Pentad],
        // and programExtra lands after SignatureEd25519 in the program section. The Cyrillic
        // Description is served as cp1251 and comes back as UTF-8 in UpdateOffer.
        std::string ini = "[GlobalOptions]\r\n" + global + "[Pentad]\r\nVerId=" + verId +
                          "\r\nDescription=Пентад " + verId + "\r\nDownloadUrl=" + downloadUrl +
                          "\r\nOriginalFileName=setup.sh\r\nChecksumCRC32=" + checksum +
                          "\r\nSignatureEd25519=" + signature + "\r\n" + programExtra;
        server.put(kCfg, utf8ToCp1251(ini));
    }
    // A package served with its right checksum and the publisher's signature.
    void offerPackage(const std::string& body, const std::string& programExtra = "",
                      const std::string& global = "") {
        // The CRC and the signature both cover exactly the served bytes. The signature also binds
        // kNewVersion, which the "version changed after signing" case depends on.
        const std::string bytes = script(body);
        server.put(kPackage, bytes);
        describe(kNewVersion, server.url(kPackage), crcOf(bytes),
                 publisher.sign(kNewVersion, bytes), programExtra, global);
    }

    // The own build is 120 and the run limit is 20000 ms. Language is left as SelfUpdateSetup sets
    // it unless a test overrides it.
    SelfUpdateSetup setup() const {
        SelfUpdateSetup s;
        s.programFolder = program.path();
        s.programName = "Pentad";
        s.ownVersion = "5.3.0.120";
        s.runLimitMs = 20000;
        return s;
    }
    // Searches non-silently. The callback stores the offer and answers `accept`, so run(false)
    // declines. A fresh SelfUpdate per call means only files and server state carry over between
    // runs.
    int run(bool accept = true) {
        SelfUpdate update(shell, setup());
        return update.run(server.url(kCfg), false, [&](const UpdateOffer& o) {
            offered = o;
            return accept;
        });
    }
    // Returns "" when nothing has been shown yet.
    std::string lastMessage() const {
        return ui.messages.empty() ? std::string() : ui.messages.back().text;
    }
    // Install failures are reported inside kUpdateInstallFailed, so expected texts are wrapped the
    // same way.
    std::string installError(const std::string& text) const {
        return format(texts::kUpdateInstallFailed, text);
    }

    test::ScriptedUserInterface ui;
    Shell shell;
    test::TempDir program;
    test::TempDir outside;
    test::UpdateKey publisher;
    UpdateServer server;
    // Overwritten only when an offer is made; after a run that offers nothing it still holds the
    // previous offer.
    UpdateOffer offered;
};

// The fourth part after any of . _ - , is the build. A missing or non-numeric fourth part gives 0,
// and parts after the fourth are ignored, so "5.3.1.7.9" gives 7.
TEST_F(SelfUpdateTest, BuildNumberIsTheFourthPart) {
    EXPECT_EQ(buildNumber("5.3.0.120"), 120);
    EXPECT_EQ(buildNumber("5_3-1,119"), 119);
    EXPECT_EQ(buildNumber("5.3.1"), 0);
    EXPECT_EQ(buildNumber("5.3.1.x1"), 0);
    EXPECT_EQ(buildNumber("5.3.1.7.9"), 7);

    // Only the fourth part counts: 5.3.1.119 is older than 5.3.0.120.
    server.put(kPackage, script("echo new > a.txt"));
    // Build 119 is below 120, so nothing is offered even though the major parts are higher. The
    // empty checksum and signature are never looked at on this path.
    describe("5.3.1.119", server.url(kPackage), "", "");
    EXPECT_EQ(run(), kUpdateNothing);
    EXPECT_EQ(lastMessage(), texts::kUpdateNotFound);
    // A newer build without a package address is no update either.
    describe("5.4.0.121", "", "", "");
    EXPECT_EQ(run(), kUpdateNothing);
    EXPECT_EQ(server.hits(kPackage), 0);
    EXPECT_FALSE(fs::exists(program.file(kUpdateInfName)));

    // Silent mode keeps quiet about that and about a failed search.
    ui.messages.clear();
    // One object serves several runs; an empty callback is enough since nothing gets offered.
    SelfUpdate update(shell, setup());
    EXPECT_EQ(update.run(server.url(kCfg), true, {}), kUpdateNothing);
    // In silent mode neither "nothing newer" nor a failed fetch produces a message.
    EXPECT_EQ(update.run(server.url("/missing.cfg"), true, {}), kUpdateFailed);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(update.run(server.url("/missing.cfg"), false, {}), kUpdateFailed);
    // rfind(prefix, 0) == 0 checks that the message starts with the search-failure heading; the
    // error detail follows it.
    EXPECT_EQ(lastMessage().rfind("Ошибка поиска обновлений!\r\r", 0), 0u) << lastMessage();
    // No address set: said so, and nothing is asked.
    EXPECT_EQ(update.run("", false, {}), kUpdateFailed);
    EXPECT_EQ(lastMessage(),
              format(texts::kUpdateSearchFailed, std::string(texts::kUpdateNoAddress)));
    // Every exit path above must release the busy state and hide progress.
    EXPECT_EQ(shell.busyCount(), 0);
    EXPECT_FALSE(shell.progressShown());
}

TEST_F(SelfUpdateTest, InstallsAndAsksForTheRestart) {
    program.write("a.txt", "old");
    // Files of the form "name.~ext" are leftovers of an earlier installation; the search removes
    // this one when no installation is running.
    program.write("Pentad.~lng", "left over");
    offerPackage("echo new > a.txt; mkdir -p help; echo chm > help/Kestrel_RUS.chm");
    // With s.language set to 1049, the RUS-named description file is the one read.
    server.put("/files/autoupdates/UpdDescr/UpdDescr_RUS_5.3.0.121.txt",
               utf8ToCp1251("Новые фильтры"));
    SelfUpdateSetup s = setup();
    s.language = 1049;

    SelfUpdate update(shell, s);
    const int result = update.run(server.url(kCfg), false, [&](const UpdateOffer& o) {
        offered = o;
        return true;
    });
    EXPECT_EQ(result, kUpdateInstalled);
    EXPECT_EQ(offered.data.VerId, "5.3.0.121");
    EXPECT_EQ(offered.data.Description, "Пентад 5.3.0.121");
    EXPECT_EQ(offered.descriptionText, "Новые фильтры");
    EXPECT_EQ(program.read("a.txt"), "new\n");
    EXPECT_EQ(program.read("help/Kestrel_RUS.chm"), "chm\n");
    // The installed message is an Attention, the one that asks for the restart.
    EXPECT_EQ(lastMessage(), format(texts::kUpdateInstalled, std::string("Пентад 5.3.0.121")));
    EXPECT_EQ(ui.messages.back().kind, MessageKind::Attention);
    // The leftover of an earlier run went at the search; nothing of this one stays.
    EXPECT_FALSE(fs::exists(program.file("Pentad.~lng")));
    // Backups ("a.~txt"), staged copies (".~new"), the journal, the work folder, the inf file and
    // the fetched description all go once installation finishes.
    EXPECT_FALSE(fs::exists(program.file("a.~txt")));
    EXPECT_FALSE(fs::exists(program.file("a.txt.~new")));
    EXPECT_FALSE(fs::exists(program.file(kUpdateJournalName)));
    EXPECT_FALSE(fs::exists(program.file(kUpdateWorkFolder)));
    EXPECT_FALSE(fs::exists(program.file(kUpdateInfName)));
    EXPECT_FALSE(fs::exists(program.file("UpdDescr_5.3.0.121.txt")));
    EXPECT_EQ(shell.busyCount(), 0);

    // Refusing the offer installs nothing.
    offerPackage("echo newer > a.txt");
    // The same version offered again but declined leaves the installed files as they are.
    EXPECT_EQ(run(false), kUpdateNothing);
    EXPECT_EQ(program.read("a.txt"), "new\n");

    // The signature, not the transport or a checksum, vouches for a package:
    // one over plain HTTP without a checksum is installed.
    const std::string bytes = script("echo newest > a.txt");
    server.put(kPackage, bytes);
    // An empty ChecksumCRC32 over plain HTTP still installs when the signature matches.
    describe(kNewVersion, server.url(kPackage), "", publisher.sign(kNewVersion, bytes));
    EXPECT_EQ(run(), kUpdateInstalled) << lastMessage();
    EXPECT_EQ(program.read("a.txt"), "newest\n");
}

// Whatever the description, the transport or the settings say, only a
// package signed by a trusted key for the version offered is run: every
// refusal leaves the program folder as it was and runs nothing.
TEST_F(SelfUpdateTest, OnlyAPackageSignedByATrustedKeyIsRun) {
    program.write("a.txt", "old");
    // The marker sits outside the program folder; if it exists, the package was run.
    const std::string ran = outside.file("ran");
    const std::string bytes = script("touch '" + ran + "'; echo new > a.txt");
    const std::string signature = publisher.sign(kNewVersion, bytes);
    std::string changed = bytes;
    // Replaces the last body character before the final newline. The script still runs, but the
    // bytes no longer match the signature.
    changed[changed.size() - 2] = 'X';
    // A second key whose public half is never placed in update-keys.
    test::UpdateKey stranger;

    struct Case {
        const char* what;
        std::string served;     // package bytes on the server
        std::string verId;      // version the description offers
        std::string signature;  // its SignatureEd25519
        std::string keyFile;    // extra content of update-keys/extra.pem ("" none)
        bool removeKeys;        // no trusted key at all
        std::string message;    // text the refusal shows
    };
    // The message shared by the "another key" and "one byte changed" cases.
    const std::string bad = format(texts::kUpdateBadSignature, std::string(kNewVersion));
    const std::vector<Case> cases = {
        {"no signature", bytes, kNewVersion, "", "", false,
         format(texts::kUpdateUnsigned, std::string(kNewVersion))},
        {"not a signature", bytes, kNewVersion, "c2lnbmF0dXJl", "", false,
         format(texts::kUpdateBadSignatureText, std::string(kNewVersion))},
        {"another key", bytes, kNewVersion, stranger.sign(kNewVersion, bytes), "", false, bad},
        {"one byte changed", changed, kNewVersion, signature, "", false, bad},
        {"version changed after signing", bytes, "5.3.0.122", signature, "", false,
         format(texts::kUpdateBadSignature, std::string("5.3.0.122"))},
        {"a key file that is no key", bytes, kNewVersion, signature, "not a key", false,
         format(texts::kUpdateBadKey, program.file("update-keys/extra.pem"))},
        {"no trusted key", bytes, kNewVersion, signature, "", true,
         format(texts::kUpdateNoKeys, program.file(kUpdateKeysFolder))},
    };
    for (const Case& c : cases) {
        fs::remove(program.file("update-keys/extra.pem"));
        if (!c.keyFile.empty()) {
            program.write("update-keys/extra.pem", c.keyFile);
        }
        if (c.removeKeys) {
            fs::remove(program.file("update-keys/publisher.pem"));
        }
        server.put(kPackage, c.served);
        // The checksum matches what is served: whoever changes the package
        // can change the description too.
        describe(c.verId, server.url(kPackage), crcOf(c.served), c.signature);
        // Taken after describe() and put(), so it captures only the program folder as it stood
        // before the run.
        const std::map<std::string, std::string> before = snapshot(program.path());
        const int asked = server.hits(kCfg);

        // Every refusal fails the run, names its reason, leaves the folder byte for byte, never
        // runs the script, and releases the busy state.
        EXPECT_EQ(run(), kUpdateFailed) << c.what;
        EXPECT_NE(lastMessage().find(c.message), std::string::npos)
            << c.what << ": " << lastMessage();
        EXPECT_EQ(snapshot(program.path()), before) << c.what;
        EXPECT_FALSE(fs::exists(ran)) << c.what;
        EXPECT_EQ(shell.busyCount(), 0);
        // Without any key, the description is not even requested.
        if (c.removeKeys) {
            EXPECT_EQ(server.hits(kCfg), asked) << "no key: nothing is asked";
        }
    }
    // The same package, rightly signed, is run.
    publisher.writePublic(program.file("update-keys/publisher.pem"));
    fs::remove(program.file("update-keys/extra.pem"));
    server.put(kPackage, bytes);
    describe(kNewVersion, server.url(kPackage), crcOf(bytes), signature);
    EXPECT_EQ(run(), kUpdateInstalled) << lastMessage();
    EXPECT_TRUE(fs::exists(ran));
}

TEST_F(SelfUpdateTest, DescriptionTextFallsBackThroughItsNames) {
    offerPackage("echo new > a.txt");
    SelfUpdate update(shell, setup());
    // search returns an optional; an offer is expected here, so it is dereferenced directly. With
    // no description file, the fixed text kUpdateNoDescription is used.
    EXPECT_EQ(update.search(server.url(kCfg))->descriptionText, texts::kUpdateNoDescription);
    server.put("/files/autoupdates/UpdDescr/UpdDescr_5.3.0.121.txt", "plain");
    EXPECT_EQ(update.search(server.url(kCfg))->descriptionText, "plain");
    // Once present, the file named with the language id wins over the plain one.
    server.put("/files/autoupdates/UpdDescr/UpdDescr_1049_5.3.0.121.txt", "by id\r\n\x1b[2Jtext");
    // Control characters from the server never reach a screen; line breaks stay.
    EXPECT_EQ(update.search(server.url(kCfg))->descriptionText, "by id\r\n?[2Jtext");
}

TEST_F(SelfUpdateTest, WrongChecksumIsFetchedThreeTimesThenRefused) {
    program.write("a.txt", "old");
    const std::string bytes = script("echo new > a.txt");
    server.put(kPackage, bytes);
    // A checksum the test expects not to match. The signature is right, yet the mismatch alone is
    // enough to refuse.
    describe(kNewVersion, server.url(kPackage), "0BADF00D", publisher.sign(kNewVersion, bytes));
    EXPECT_EQ(run(), kUpdateFailed);
    // The package is requested three times in total before the refusal.
    EXPECT_EQ(server.hits(kPackage), 3);
    EXPECT_EQ(lastMessage(), installError(texts::kUpdateBadChecksum));
    EXPECT_EQ(program.read("a.txt"), "old");
    // Neither the inf file nor the work folder survives a refusal.
    EXPECT_FALSE(fs::exists(program.file(kUpdateInfName)));
    EXPECT_FALSE(fs::exists(program.file(kUpdateWorkFolder)));
    EXPECT_EQ(shell.busyCount(), 0);
    EXPECT_FALSE(shell.progressShown());

    // The checksum is compared without regard to case.
    std::string upper = crcOf(bytes);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    describe(kNewVersion, server.url(kPackage), upper, publisher.sign(kNewVersion, bytes));
    EXPECT_EQ(run(), kUpdateInstalled);
}

TEST_F(SelfUpdateTest, FilePathsAreCopiedInsteadOfDownloaded) {
    program.write("a.txt", "old");
    const std::string bytes = script("echo new > a.txt");
    outside.write("pkg.run", bytes);
    // A plain ASCII description read from disk, with no ChecksumCRC32. DownloadUrl is a local
    // path, so the package is copied rather than fetched.
    outside.write("Kestrel_AU.cfg",
                  "[Pentad]\r\nVerId=5.3.0.121\r\nDownloadUrl=" + outside.file("pkg.run") +
                      "\r\nOriginalFileName=setup.sh\r\nSignatureEd25519=" +
                      publisher.sign(kNewVersion, bytes) + "\r\n");
    fs::create_directories(outside.file("UpdDescr"));
    // The UpdDescr folder is looked up next to the description, here on disk too.
    outside.write("UpdDescr/UpdDescr_5.3.0.121.txt", "from disk");
    SelfUpdate update(shell, setup());
    EXPECT_EQ(update.run(outside.file("Kestrel_AU.cfg"), false,
                         [&](const UpdateOffer& o) {
                             offered = o;
                             return true;
                         }),
              kUpdateInstalled);
    EXPECT_EQ(offered.descriptionText, "from disk");
    EXPECT_EQ(program.read("a.txt"), "new\n");
}

TEST_F(SelfUpdateTest, PackageFailuresLeaveTheProgramFolder) {
    program.write("a.txt", "old");
    // The script writes a.txt in the work folder, not the program folder. A non-zero exit, here 3,
    // is reported with OriginalFileName, and nothing reaches the program folder.
    offerPackage("echo new > a.txt; exit 3");
    EXPECT_EQ(run(), kUpdateFailed);
    EXPECT_EQ(lastMessage(), installError(format(texts::kUpdateRunExitCode,
                                                 std::string("setup.sh"), 3)));
    EXPECT_EQ(program.read("a.txt"), "old");

    // A package that leaves no files behind is refused, with the message naming the work folder's
    // "*.*".
    offerPackage("true");
    EXPECT_EQ(run(), kUpdateFailed);
    EXPECT_EQ(lastMessage(),
              installError(format(texts::kUpdateFileNotFound,
                                  program.file(std::string(kUpdateWorkFolder) + "/*.*"))));
    EXPECT_EQ(program.read("a.txt"), "old");
    EXPECT_EQ(shell.busyCount(), 0);
}

TEST_F(SelfUpdateTest, ListsRunInOrderInTheWorkFolder) {
    const std::string log = outside.file("order.log");
    // Writes a script `name`.sh that appends its name, its working directory and the program
    // folder's a.txt (one level up) to the log.
    auto helper = [&](const std::string& name) {
        return "printf '#!/bin/sh\\necho " + name + " $(pwd) $(cat ../a.txt) >> " + log +
               "\\n' > " + name + ".sh; ";
    };
    program.write("a.txt", "old");
    program.write("gone-before.txt", "x");
    program.write("gone-after.txt", "x");
    // Global ExecBefore runs first, then the program's own, then the copy, then global ExecAfter
    // and the program's ExecAfter. Entries are split on ';' with spaces trimmed. The missing
    // script and the missing file to delete do not stop the installation.
    offerPackage("echo new > a.txt; " + helper("g1") + helper("p1") + helper("g2") +
                     helper("p2"),
                 "ExecBefore=p1.sh\r\nExecAfter=p2.sh; missing.sh\r\n"
                 "DeleteBefore=no-such-file.txt;gone-before.txt\r\nDeleteAfter=gone-after.txt\r\n",
                 "ExecBefore=g1.sh\r\nExecAfter=g2.sh\r\n");
    EXPECT_EQ(run(), kUpdateInstalled) << lastMessage();
    // canonical resolves the path the same way the scripts' $(pwd) does.
    const std::string work = fs::canonical(program.path()).string() + "/" + kUpdateWorkFolder;
    EXPECT_EQ(outside.read("order.log"), "g1 " + work + " old\np1 " + work + " old\ng2 " + work +
                                             " new\np2 " + work + " new\n");
    EXPECT_FALSE(fs::exists(program.file("gone-before.txt")));
    EXPECT_FALSE(fs::exists(program.file("gone-after.txt")));
    // A file deleted by DeleteBefore leaves no backup once installation succeeds.
    EXPECT_FALSE(fs::exists(program.file("gone-before.~txt")));
}

TEST_F(SelfUpdateTest, NamesOutsideTheFoldersAreRefused) {
    const std::string victim = outside.file("victim.txt");
    outside.write("victim.txt", "keep");
    program.write("a.txt", "old");
    // A relative escape, an absolute path and a path that climbs out of a subfolder: each is
    // refused as an invalid file name.
    for (const std::string& extra :
         {std::string("DeleteBefore=../") + fs::path(outside.path()).filename().string() +
              "/victim.txt\r\n",
          "DeleteAfter=" + victim + "\r\n", std::string("ExecBefore=sub/../../x.sh\r\n")}) {
        offerPackage("echo new > a.txt", extra);
        EXPECT_EQ(run(), kUpdateFailed) << extra;
        EXPECT_NE(lastMessage().find("Недопустимое имя файла"), std::string::npos)
            << lastMessage();
    }
    // A name with control characters is shown without them.
    offerPackage("echo new > a.txt", "DeleteBefore=a\x1b[2J.txt\r\n");
    EXPECT_EQ(run(), kUpdateFailed);
    // ESC in the shown name becomes '?', as in description texts.
    EXPECT_NE(lastMessage().find("\"a?[2J.txt\""), std::string::npos) << lastMessage();
    // Names the installation keeps for itself are not a package's either.
    offerPackage("echo new > a.txt; echo x > b.~txt");
    EXPECT_EQ(run(), kUpdateFailed);
    EXPECT_NE(lastMessage().find("b.~txt"), std::string::npos) << lastMessage();

    const std::string bytes = script("echo new > a.txt");
    server.put(kPackage, bytes);
    // OriginalFileName climbs out of the work folder.
    server.put(kCfg, "[Pentad]\r\nVerId=5.3.0.121\r\nDownloadUrl=" + server.url(kPackage) +
                         "\r\nOriginalFileName=../run.sh\r\nChecksumCRC32=" + crcOf(bytes) +
                         "\r\nSignatureEd25519=" + publisher.sign(kNewVersion, bytes) + "\r\n");
    const int fetched = server.hits(kPackage);
    EXPECT_EQ(run(), kUpdateFailed);
    // It is refused before any download: the package is not fetched again, and no work folder is
    // created.
    EXPECT_EQ(server.hits(kPackage), fetched);
    EXPECT_EQ(outside.read("victim.txt"), "keep");
    EXPECT_EQ(program.read("a.txt"), "old");
    EXPECT_FALSE(fs::exists(program.file(kUpdateWorkFolder)));
}

TEST_F(SelfUpdateTest, RunningProgramIsReplacedAndOnlyFinishedInstallationsLeftoversGo) {
    // A running program file is replaced under it.
    fs::copy_file("/bin/sleep", program.file("helper.bin"));
    const std::string path = program.file("helper.bin");
    char arg0[] = "helper.bin";
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    offerPackage("echo new > helper.bin");
    // The installation succeeds while the old file is still running, and no backup of it remains
    // afterwards.
    EXPECT_EQ(run(), kUpdateInstalled) << lastMessage();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(program.read("helper.bin"), "new\n");
    EXPECT_FALSE(fs::exists(program.file("helper.~bin")));

    // Backups of an installation that is running, or whose journal cannot
    // be read, are the old program: the search leaves them.
    SelfUpdate update(shell, setup());
    // Version 120 is not newer, so these searches only exercise the cleanup of leftovers.
    describe("5.3.0.120", server.url(kPackage), "", "");
    program.write("helper.~bin", "old program");
    {
        // While an installation holds the folder lock, its backups are the old program and must
        // stay.
        UpdateFolderLock installing(program.path());
        ASSERT_TRUE(installing.held());
        EXPECT_FALSE(update.search(server.url(kCfg)).has_value());
    }
    EXPECT_TRUE(fs::exists(program.file("helper.~bin")));
    // A journal that cannot be read also keeps the backups, and recoverUpdate reports it as
    // damaged.
    program.write(kUpdateJournalName, "damaged");
    EXPECT_FALSE(update.search(server.url(kCfg)).has_value());
    EXPECT_EQ(program.read("helper.~bin"), "old program");
    std::string failure;
    EXPECT_EQ(recoverUpdate(program.path(), &failure), UpdateRecovery::kFailed);
    EXPECT_EQ(failure, format(texts::kUpdateJournalDamaged, program.file(kUpdateJournalName)));
    // Left by a finished installation, they go.
    fs::remove(program.file(kUpdateJournalName));
    EXPECT_FALSE(update.search(server.url(kCfg)).has_value());
    EXPECT_FALSE(fs::exists(program.file("helper.~bin")));
}

TEST_F(SelfUpdateTest, FailedInstallationPutsEveryOldFileBack) {
    program.write("a.txt", "old");
    // "sub" is a file where the package brings a folder: the copy fails.
    program.write("sub", "a file");
    offerPackage("echo new > a.txt; mkdir sub; echo c > sub/c.txt; echo z > z.txt");
    EXPECT_EQ(run(), kUpdateFailed);
    EXPECT_NE(lastMessage().find(texts::kUpdateCopyTitle), std::string::npos) << lastMessage();
    EXPECT_EQ(program.read("a.txt"), "old");
    EXPECT_EQ(program.read("sub"), "a file");
    // No backup and no new file are left behind.
    EXPECT_FALSE(fs::exists(program.file("a.~txt")));
    EXPECT_FALSE(fs::exists(program.file("z.txt")));

    // A failure after the files were put in place: the old ones come back,
    // the deleted one too, and what the package brought goes.
    fs::remove(program.file("sub"));
    program.write("gone.txt", "deleted before");
    std::map<std::string, std::string> before = snapshot(program.path());
    // fail.sh runs after the files are in place and exits with 4. The snapshot must then match
    // again: old a.txt back, gone.txt restored, help/ removed.
    offerPackage(
        "echo new > a.txt; mkdir -p help/ru; echo c > help/ru/c.txt; "
        "printf '#!/bin/sh\\nexit 4\\n' > fail.sh",
        "DeleteBefore=gone.txt\r\nExecAfter=fail.sh\r\n");
    EXPECT_EQ(run(), kUpdateFailed);
    EXPECT_EQ(lastMessage(),
              installError(format(texts::kUpdateRunExitCode, std::string("fail.sh"), 4)));
    EXPECT_EQ(snapshot(program.path()), before);
}

}  // namespace
}  // namespace pentad
