// A model's generator of code or documentation from its equations: kind 0
// writes C code, 1 MATLAB code, 2 documentation. A model keeps one of each
// kind; generation itself lives with the code-generation dialogs.
#pragma once

#include "platform/export.h"

class Model;

enum CodeGeneratorKind {
    kCCodeGenerator = 0,
    kMatlabCodeGenerator = 1,
    kDocumentationGenerator = 2,
};

class VELTRA_EXPORT CodeGenerator {
public:
    CodeGenerator(Model* model, int kind) : model(model), kind(kind) {}
    virtual ~CodeGenerator() = default;
    CodeGenerator(const CodeGenerator&) = delete;
    CodeGenerator& operator=(const CodeGenerator&) = delete;

    int GetKind() const { return kind; }
    Model* GetModel() const { return model; }

private:
    Model* model;
    int kind;
};
