// What a model asks of its windows: the dialogs, plot windows and progress
// indicator that live in the areas above the model (views). The areas above
// make one object of this interface per model and give it to the model as
// it starts (Model::SetWindows); a model without one shows and paints
// nothing.
#pragma once

class ModelWindows {
public:
    virtual ~ModelWindows() = default;

    // One frame of the run progress indicator in the model's status window,
    // on the thread that owns the window (the progress timer's).
    virtual void DrawProgress() = 0;
};
