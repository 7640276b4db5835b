// The body dialog's edit record.
#include "multibody/BodyEditSession.h"

#include "foundation/MyArray.h"
#include "multibody/Body3D.h"
#include "multibody/Body3DData.h"
#include "multibody/BodyEditor.h"

// Makes a working copy of the given body, or of the first one selected in the model if none is
// given; Commit applies the copy and the destructor deletes it.
BodyEditSession::BodyEditSession(BodyEditor* model, Body3D* body) : model(model), body(body) {
    if (!body && model) {
        MyArray<Body3D*> selected;
        model->CollectSelectedBodies(selected);
        if (selected.GetCount() > 0) this->body = selected[0];
    }
    if (this->body) copy = new Body3DData(this->body);
}

BodyEditSession::~BodyEditSession() { ReleaseCopy(); }

int BodyEditSession::Commit() {
    if (body && copy) copy->Apply();
    return 1;
}

void BodyEditSession::DeleteConnection() {
    if (copy) copy->RemoveSelectedHingePoint();
}

void BodyEditSession::ReleaseCopy() {
    // Clearing the pointer after the delete lets this run twice without harm.
    delete copy;
    copy = nullptr;
}
