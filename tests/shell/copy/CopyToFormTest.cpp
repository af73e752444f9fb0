// The copy window at the end of a run that a failure cut short: it says why
// and its button closes it.
#include "shell/copy/CopyToFormWin32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/Application.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(CopyToForm, AFailureEndsTheRunWithItsMessageAndTheWindowCloses) {
    test::ScratchFolder scratch;
    test::FaultyFileSystem files{scratch};
    const std::string medium = scratch.file("medium");
    const std::string target = scratch.file("target");
    fs::create_directories(medium + "/Docs");
    fs::create_directories(target);
    std::ofstream(medium + "/Docs/a.txt") << "a";
    // The first listing sizes the folder; the second, for its copy, fails.
    int listings = 0;
    files.listFault = [&](const std::string&) {
        if (++listings == 2)
            throw std::runtime_error("The network path was not found");
    };

    ui::ScriptedPrompt prompt;
    // Where a failure escaping the window's handler would be reported.
    ui::ScriptedPrompt escaped;
    ui::Application::instance().setPrompt(&escaped);
    struct Restore {
        ~Restore() { ui::Application::instance().setPrompt(nullptr); }
    } restore;
    TCopyToForm form(files, prompt, [&](const CopyEntry&) { return std::optional<std::string>(medium); });
    // A window left running would refuse to close: it goes, so the test ends.
    escaped.whileAsked = [&](const ui::PromptRequest&) { DestroyWindow(form.hwnd()); };
    int state = -1;
    std::string message;
    std::string button;
    form.onFinished = [&](TCopyToForm& f) {
        state = f.state();
        message = f.MessageLabel.text();
        button = f.BtnCancel.text();
        SendMessageA(f.BtnCancel.hwnd(), BM_CLICK, 0, 0);
    };
    CopyEntry docs;
    docs.disk = &docs;
    docs.diskName = "Disk";
    docs.pathOnDisk = "\\Docs";
    docs.name = "Docs";
    docs.folder = true;
    form.Copy({docs}, target, {});

    EXPECT_TRUE(escaped.asked.empty());
    EXPECT_EQ(state, 2);
    EXPECT_EQ(message, "The network path was not found");
    EXPECT_EQ(button, "&OK");
    EXPECT_EQ(form.modalResult(), ui::mrOk);
}

}  // namespace
}  // namespace kv
