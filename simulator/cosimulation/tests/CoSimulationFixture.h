// A model that a co-simulation master drives, and the host callback that
// loads it: x' = k x + b u from x(0) = 1 (RK4, step 0.01; the input's weight
// b is 0 unless a test sets it), the input u, the outputs y = x and
// w = gain u, and the event ev = (u > 0.5). The
// parameters plant\k (-0.5) and plant\gain (2, tagged shared) and the event
// (tagged as rising) are declared with their attribute texts as the host
// declares them.
#pragma once

#include <memory>
#include <string>

#include "engine/SimulatorTable.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/VariableStructure.h"

struct PlantModel {
    explicit PlantModel(const wchar_t* name, double finish = 1.0) : host(name) {
        if (!host.Valid() || host.Simulator().UseMethod("RungeKutta4", 0.01) < 0 || !host.Allocate(1)) return;
        builder = std::make_unique<host::ModelBuilder>(host);
        x = builder->DeclareState(L"x");
        double* rate = builder->DeclareRate(L"dx");
        k = Declare(L"plant\\k", 'P', builder->Constant(-0.5), nullptr);
        gain = Declare(L"plant\\gain", 'P', builder->Constant(2.0), L"'shared'");
        u = Declare(L"u", 'e', builder->Constant(0.0), nullptr);
        y = Declare(L"y", 'E', builder->Temporary(), nullptr);
        w = Declare(L"w", 'E', builder->Temporary(), nullptr);
        ev = Declare(L"ev", 'V', builder->Temporary(), L"'eventup'");
        b = builder->Constant(0.0);
        if (!x || !rate || !k || !gain || !u || !y || !w || !ev || !b) return;
        builder->Dynamic(L"mul", rate, k, x);
        double* drive = builder->Temporary();
        builder->Dynamic(L"mul", drive, b, u);
        builder->Dynamic(L"add", rate, rate, drive);
        builder->Output(L"mov", y, x);
        builder->Output(L"mul", w, gain, u);
        builder->Output(L"tgt", ev, u, builder->Constant(0.5));
        builder->SetInitial(0, 1.0);
        ok = host.Simulator().Initialize(0.0, finish);
    }
    ~PlantModel() { host.ClearModel(); }
    PlantModel(const PlantModel&) = delete;
    PlantModel& operator=(const PlantModel&) = delete;

    Model* model() { return GetModelFromIndex(host.Index()).get(); }

    double* Declare(const wchar_t* name, char letter, double* storage, const wchar_t* attributes) {
        VariableStructure record{};
        record.name = name;
        record.letter = letter;
        record.rows = 1;
        record.columns = 1;
        record.values = storage;
        record.attributes = attributes;
        host.Declare(record);
        return storage;
    }

    host::HostModel host;
    std::unique_ptr<host::ModelBuilder> builder;
    double *x = nullptr, *k = nullptr, *gain = nullptr, *u = nullptr, *y = nullptr, *w = nullptr, *ev = nullptr;
    // The input's weight in the rate, 0 unless a test sets it.
    double* b = nullptr;
    bool ok = false;
};
