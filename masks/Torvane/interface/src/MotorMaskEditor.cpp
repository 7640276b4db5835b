// The motor editor window behind the mask interface.

#include "torvane/MotorMaskEditor.h"

#include "platform/winapi.h"
#include "torvane/GeneralDialog.h"

namespace torvane {
namespace {

class MotorMaskEditor final : public masks::MaskEditor {
public:
    // Modeless: made from template 1000 without a parent, then shown.
    bool Open() override {
        if (!dialog.Create(CGeneralDialog::IDD, nullptr)) return false;
        dialog.ShowWindow(SW_SHOW);
        return true;
    }
    HWND Window() const override { return dialog.GetSafeHwnd(); }
    int SelectFromText(const MyString& elementText) override { return dialog.SelectMotorFromText(elementText); }
    void CopyGeneratedText(MyString& text) override { dialog.CopyGeneratedText(text); }

private:
    CGeneralDialog dialog;
};

}  // namespace

std::unique_ptr<masks::MaskEditor> CreateMotorEditor() { return std::make_unique<MotorMaskEditor>(); }

}  // namespace torvane
