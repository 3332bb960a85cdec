// The main window as a dialog sees it, for a dialog's window test: a form, a tab, and a count of
// what the dialog asked of it.
#pragma once

#include <string>
#include <vector>

#include "core/workspace/main_window_access.h"

namespace avistrel::testing {

struct FakeMainWindow : core::MainWindowAccess {
    core::CurrentFlockForm form;
    int broughtForward = 0;
    std::vector<std::string> statuses;
    int dilutionNotices = -1;  // -1 never set, else 0 hidden or 1 shown
    core::CurrentFlockForm readForm() const override { return form; }
    void showForm(const core::CurrentFlockForm& f) override { form = f; }
    int currentTab() const override { return form.tab; }
    void showTab(int tab) override { form.tab = tab; }
    void widenCurrentDiets(int) override {}
    void runCurrentCalc() override {}
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void bringForward() override { ++broughtForward; }
    void showDilutionNotices(bool shown) override { dilutionNotices = shown ? 1 : 0; }
};

}  // namespace avistrel::testing
