// The modal frequency-response dialog of a model (its linearisation
// settings and the plot of the response). The dialog comes with the
// model's dialogs; until then it closes at once and changes nothing.
#pragma once

#include "platform/types.h"

class CWnd;
class Model;

class CFreqResponseDialog {
public:
    explicit CFreqResponseDialog(Model* model, CWnd* parent = nullptr) : model(model), parent(parent) {}
    INT_PTR DoModal();

private:
    Model* model;
    CWnd* parent;
};
