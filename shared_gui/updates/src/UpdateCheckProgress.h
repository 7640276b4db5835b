// The interactive check's progress window: the product's name as its title,
// "Checking for updates..." and a bar of 100 steps that moves on by 10 after
// each step of the check; no cancel button. It closes when destroyed.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "shared_gui/SharedGuiDialogs.h"

class UpdateCheckProgress : public CDialog {
public:
    explicit UpdateCheckProgress(const std::wstring& title);
    ~UpdateCheckProgress() override;
    // The bar moves on by 10 and the message is cleared.
    void Step();

private:
    SharedGuiTemplate template_;
    int position_ = 0;
};
