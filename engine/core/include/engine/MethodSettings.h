// The settings of the integration methods: each class declares its rows once
// in a settings table (foundation/SettingsTable.h) that the generic forms of
// IntegrationMethod (MethodSettings.cpp) walk. A family base lists its rows
// first, a method's own rows follow (CollectSettings). Adding a setting is
// one row.
//
// What the methods add to the table's forms: the text form opens with the
// method's key name and closes its key lines with "End<key name>", the
// report opens with the key name, and the scripting settings of a method
// form a group of their own.
//
// Example row:
//   {.value = MethodField<&ExplicitFixedStep::StepSize>, .text = SettingText::Value,
//    .lineKey = "#Tstep", .xmlName = L"StepSize", .reportFormat = L"Step Size:\t%lg",
//    .scriptName = L"stepsize"}
#pragma once

#include <cstddef>

#include "foundation/SettingsTable.h"

class IntegrationMethod;

using MethodSettingRows = SettingsTable<IntegrationMethod>;

// A member of a method class, reached from the method.
template <auto M> inline constexpr SettingMember MethodField = SettingField<M, IntegrationMethod>;
// True while a flag member of a method class is 1.
template <auto M> inline constexpr SettingCondition MethodFlagIsOn = SettingFlagIsOn<M, IntegrationMethod>;

// Appends the rows of a table.
template <size_t N> void AppendSettingRows(MethodSettingRows& rows, const SettingRow (&table)[N]) {
    rows.Add(table);
}
