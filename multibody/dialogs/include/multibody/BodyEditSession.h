// The edit record of the body properties dialog: the model, the body being
// edited and the editable copy of it, which the record makes and owns. The
// dialog changes only the copy; Commit writes it into the body.
#pragma once

class Body3D;
class Body3DData;
class BodyEditor;

class BodyEditSession {
public:
    // With a null body the first selected body of the model is edited (none
    // when nothing is selected); a copy is made when there is a body.
    BodyEditSession(BodyEditor* model, Body3D* body);
    ~BodyEditSession();
    BodyEditSession(const BodyEditSession&) = delete;
    BodyEditSession& operator=(const BodyEditSession&) = delete;

    // Writes the copy into the body; 1, also without a body.
    int Commit();
    // Removes the copy's selected connection point.
    void DeleteConnection();
    // Deletes the copy.
    void ReleaseCopy();

    BodyEditor* GetModel() const { return model; }
    Body3D* GetBody() const { return body; }
    Body3DData* GetCopy() const { return copy; }

private:
    BodyEditor* model;
    Body3D* body;
    Body3DData* copy = nullptr;
};
