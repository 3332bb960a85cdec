// A main window started on a fresh installation: a program folder of its own, seeded from the data
// folder, and a scripted prompter for its messages.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <memory>
#include <string>

#include "support/scripted_prompter.h"
#include "ui/shell/main_window.h"

namespace avistrel::ui::testing {

struct FreshInstall {
    std::filesystem::path program;
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    explicit FreshInstall(const std::string& name) {
        program = std::filesystem::temp_directory_path() / ("avistrel_ui_" + name);
        std::filesystem::remove_all(program);
        window = std::make_unique<MainWindow>(*model, ProgramPaths{AVISTREL_DATA_DIR, program});
        window->usePrompter(prompter);
        EXPECT_TRUE(window->startUp());
    }
    ~FreshInstall() {
        window.reset();
        std::filesystem::remove_all(program);
    }
    void choose(const QString& item) {
        const int i = window->List1->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        window->List1->setCurrentIndex(i);
        emit window->List1->activated(i);
    }
};

}  // namespace avistrel::ui::testing
