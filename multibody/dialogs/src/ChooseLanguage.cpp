#include "multibody/ChooseLanguage.h"

CChooseLanguage::CChooseLanguage(CWnd* parent) : CDialog(IDD, parent) {}

INT_PTR CChooseLanguage::DoModal() { return IDCANCEL; }
