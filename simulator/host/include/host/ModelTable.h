// The library's table of open models.
//
// A model's index is its position in the table (a HandleTable); a cleared
// model leaves a hole (null) that only CreateModelWithSimulator fills again,
// so an index stays bound to its model for the model's whole life. The
// table's own mutex guards the positions. Look-ups hand out a holder that
// keeps the model alive while the caller uses it, even when another thread
// clears the model meanwhile.
// The look-ups are visible outside the library for the test host.
#pragma once

#include <memory>
#include <utility>

#include "foundation/HandleTable.h"
#include "platform/export.h"
#include "views/ModelViews.h"

class CWinThread;
class Model;

// A model kept alive for as long as the holder lives; usable as a Model*
// (null when the look-up found none).
class ModelHolder {
public:
    ModelHolder() = default;
    explicit ModelHolder(std::shared_ptr<Model> model) : model(std::move(model)) {}

    operator Model*() const { return model.get(); }
    Model* operator->() const { return model.get(); }
    Model* get() const { return model.get(); }
    const std::shared_ptr<Model>& shared() const { return model; }

private:
    std::shared_ptr<Model> model;
};

// The table itself (HandleTable: look-ups hold the model for the caller).
VELTRA_EXPORT HandleTable<Model>& Models();

// The model at an index; null outside 0 to count-1 and for a cleared model.
VELTRA_EXPORT ModelHolder GetModelFromIndex(int index);

// Runs fn on the model at an index, held for the whole call (the table's
// WithHeld); `failure`, or nothing, when the index names no model. The
// exports on model indexes go through it.
template <class Result, class Fn> Result WithModel(int index, Result failure, Fn&& fn) {
    return Models().WithHeld(index, failure, std::forward<Fn>(fn));
}

template <class Fn> void WithModel(int index, Fn&& fn) {
    Models().WithHeld(index, std::forward<Fn>(fn));
}

// The same with the views of the model (views/ModelViews.h); `failure`, or
// nothing, also when the model has none.
template <class Result, class Fn> Result WithViews(int index, Result failure, Fn&& fn) {
    return WithModel(index, failure, [&](Model& model) -> Result {
        ModelViews* views = ViewsOf(model);
        return views ? fn(*views) : failure;
    });
}

template <class Fn> void WithViews(int index, Fn&& fn) {
    WithModel(index, [&](Model& model) {
        if (ModelViews* views = ViewsOf(model)) fn(*views);
    });
}
// Starts a model thread from a factory (Model::CreateObject, or that of a
// class derived from Model), gives the model its views (made by `views`,
// else plain ModelViews) and names the model; the thread keeps the model
// alive while it runs, the returned holder too. Null when the thread cannot
// start. The model is in no table position yet.
using ModelFactory = CWinThread* (*)();
using ModelViewsFactory = std::shared_ptr<ModelViews> (*)(Model& model);
VELTRA_EXPORT std::shared_ptr<Model> StartModel(const wchar_t* name, ModelFactory factory,
                                                ModelViewsFactory views = nullptr);
// The first position holding the model, -1 when none does.
VELTRA_EXPORT int GetModelIndex(const Model* model);
// The position of the first model whose simulator index is the given one,
// -1 when none.
VELTRA_EXPORT int GetModelIndexOfSimulator(int simulatorIndex);
// The number of positions ever used.
VELTRA_EXPORT int GetModelTableCount();

// Appends a model (a cleared position is not reused); its index, -1 when the
// table cannot grow.
VELTRA_EXPORT int AppendModel(std::shared_ptr<Model> model);
// Puts a model into the lowest cleared position, else appends it; its
// index, -1 when the table cannot grow.
VELTRA_EXPORT int InsertModel(std::shared_ptr<Model> model);
// Clears a position when it still holds the model; whether any position
// holds a model afterwards.
VELTRA_EXPORT bool RemoveModel(int index, const Model* model);

// The message function that every model gives its simulator: index -1 goes
// to ShowUnboundMessage, a model index to that model's log, any other index
// is dropped (0).
VELTRA_EXPORT int ModelMessageCallback(int modelIndex, int kind, const wchar_t* text);
