// The submodel templates of the six motor types, built into the library as
// resources of the type "EMFILE": a header template (the submodel's name
// line, library path, type, ports, icon and the start of its implementation)
// and an equation template (constants, parameters, variables and equations)
// for each type. Each byte of a template is one character of its text.
#pragma once

namespace torvane {

// The resource type of the templates.
inline constexpr const wchar_t* kTemplateResourceType = L"EMFILE";
// The header template of type 1; type t (2 to 6) has 2007 + 2 (t - 1), and
// each equation template follows its header template.
inline constexpr int kFirstTemplateResource = 2007;

// The header template's number for a motor type: type 1 and every type
// outside 2..6 take type 1's templates.
int HeaderTemplateNumber(int motorType);

}  // namespace torvane
