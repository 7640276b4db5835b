// The submodel templates of the six motor types, built into the library as
// resources of the type "EMFILE": a header template (the submodel's name
// line, library path, type, ports, icon and the start of its implementation)
// and an equation template (constants, parameters, variables and equations)
// for each type. Each byte of a template is one character of its text.
// A motor's model texts: the declarations a model text makes, the templates
// filled with the motor's values and the model files it is written to and
// read from.
#pragma once

#include "foundation/MyString.h"

class MyMotor;
class MyParameter;

namespace torvane {

// The resource type of the templates.
inline constexpr const wchar_t* kTemplateResourceType = L"EMFILE";
// The header template of type 1; type t (2 to 6) has 2007 + 2 (t - 1), and
// each equation template follows its header template.
inline constexpr int kFirstTemplateResource = 2007;

// The header template's number for a motor type: type 1 and every type
// outside 2..6 take type 1's templates.
int HeaderTemplateNumber(int motorType);

// A model text declares a value as "name = value;": the value's first and
// last index (inclusive) for the first declaration of the parameter's name,
// else of its linear name; 0 when none is found. A quoted value runs to the
// quote that ends it (blanks, then ";" or "{"), so a text keeps its ";" and
// "{".
int FindValueInText(MyMotor& motor, MyParameter* parameter, const MyString& text, int& first, int& last);
// Every parameter of the motor declared in the text takes the declared value
// as its text; the values are then in stored units.
void ReadValuesFromText(MyMotor& motor, const MyString& text);
// 1 when the model file's text was read and its values taken.
int ReadValuesFromModelFile(MyMotor& motor, const wchar_t* fileName);
// The model text of a model file, looked for under its name and then in the
// program folder; 0 when neither gives one.
int LoadModelText(const wchar_t* fileName, MyString& out);
// The template model file of the motor: "veltra_model" when it holds more
// than one character, else "MotorType<type>.vm"; 0 without either.
int GetModelTemplateName(MyMotor& motor, MyString& out);
// One built-in template ("EMFILE" resource 2007 to 2018), each byte one
// character; 0 when the library has no such resource.
int LoadTemplateResource(int number, MyString& out);
// The template with every value the motor declares replaced by the motor's
// own (stored units; the speeds are converted first).
void FillTemplate(MyMotor& motor, const MyString& templateText, MyString& out);
// The submodel text: the header template of the motor's type, "// ", the
// comment and CR LF, and the filled equation template. 0, with the text
// unchanged, when a template is missing.
int GetSubmodelText(MyMotor& motor, MyString& out, const MyString& comment);
// Fills the motor's template model file and writes it as the model text of
// the file (its other blocks stay); 1 when written.
int WriteModelFile(MyMotor& motor, const wchar_t* fileName);

}  // namespace torvane
