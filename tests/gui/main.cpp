// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every GUI test class in one QApplication; the exit code is non-zero
// when any class had a failure. A first argument that names a class
// ("LanguageTest") runs that class alone, with the rest of the arguments.
#include <cstring>

#include <QApplication>

#include "gui_tests.h"

namespace {

struct TestClass {
    const char* name;
    int (*run)(int argc, char** argv);
};

const TestClass kClasses[] = {
    {"QtUserInterfaceTest", pentad::test::runQtUserInterfaceTests},
    {"DrawDialogTest", pentad::test::runDrawDialogTests},
    {"MainWindowTest", pentad::test::runMainWindowTests},
    {"DownloadTest", pentad::test::runDownloadTests},
    {"StatPageTest", pentad::test::runStatPageTests},
    {"CombinationsTabTest", pentad::test::runCombinationsTabTests},
    {"FilterDialogTest", pentad::test::runFilterDialogTests},
    {"FavouritesDialogTest", pentad::test::runFavouritesDialogTests},
    {"ScenarioTabTest", pentad::test::runScenarioTabTests},
    {"StakeDialogsTest", pentad::test::runStakeDialogsTests},
    {"StakesTabTest", pentad::test::runStakesTabTests},
    {"SystemsTabTest", pentad::test::runSystemsTabTests},
    {"CataloguePanelTest", pentad::test::runCataloguePanelTests},
    {"ViewsTabTest", pentad::test::runViewsTabTests},
    {"CommandWalkTest", pentad::test::runCommandWalkTests},
    {"StartupTest", pentad::test::runStartupTests},
    {"DesktopDetailsTest", pentad::test::runDesktopDetailsTests},
    {"HelpTest", pentad::test::runHelpTests},
#if PENTAD_SELF_UPDATE
    {"UpdateTest", pentad::test::runUpdateTests},
#endif
    {"LanguageTest", pentad::test::runLanguageTests},
    {"WindowWalkTest", pentad::test::runWindowWalkTests},
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1) {
        for (const TestClass& c : kClasses) {
            if (std::strcmp(argv[1], c.name) == 0) {
                // The class name stands where the program name was.
                return c.run(argc - 1, argv + 1) != 0 ? 1 : 0;
            }
        }
    }
    int failed = 0;
    for (const TestClass& c : kClasses) {
        failed |= c.run(argc, argv);
    }
    return failed != 0 ? 1 : 0;
}
