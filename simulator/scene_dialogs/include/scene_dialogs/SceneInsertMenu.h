// The "Insert Object" rows of both 3D plot dialogs, for their menu bars and
// the pop-up menus of their object trees, in one table: the language key and
// English text of a pop-up row, the GL dialog's menu-bar text (with its
// mnemonic), the command (0: a separator) and the menus the row stands in.
// The legacy dialog's menu bar shows the English texts.
#pragma once

#include <array>
#include <cstddef>

#include "platform/dlgres.h"
#include "platform/menu.h"

struct SceneInsertRow {
    // The menus a row stands in.
    enum : unsigned { kGLBar = 1, kGLPopup = 2, kLegacy = 4, kAll = kGLBar | kGLPopup | kLegacy };
    const wchar_t* key;
    const wchar_t* english;
    const wchar_t* glBarText;
    UINT id;
    unsigned in;
};

inline constexpr SceneInsertRow kSceneInsertRows[] = {
    {L"IDS_REF_FRAME", L"Reference Frame", L"Reference &Frame", 32778, SceneInsertRow::kAll},
    {nullptr, nullptr, nullptr, 0, SceneInsertRow::kAll},
    {L"IDS_LINE_STRING", L"Line", L"&Line", 32801, SceneInsertRow::kAll},
    {L"IDS_CUBE_STRING", L"Cube", L"&Cube", 32789, SceneInsertRow::kAll},
    {L"IDS_SPHERE_STRING", L"Sphere", L"&Sphere", 32799, SceneInsertRow::kAll},
    // The GL pop-up shows the spring after the sphere, its menu bar after the spiral.
    {L"IDS_SPRING_STRING", L"Spring", nullptr, 32772, SceneInsertRow::kGLPopup},
    {L"IDS_CYLINDER_STRING", L"Cylinder", L"C&ylinder", 32790, SceneInsertRow::kAll},
    {L"IDS_CONE_STRING", L"Cone", L"C&one", 32791, SceneInsertRow::kAll},
    {L"IDS_TORUS_STRING", L"Torus", L"To&rus", 32805, SceneInsertRow::kAll},
    {L"IDS_SPIRAL_STRING", L"Spiral", L"S&piral", 32804, SceneInsertRow::kAll},
    {L"IDS_SPRING_STRING", L"Spring", L"Spri&ng", 32772, SceneInsertRow::kGLBar},
    {L"IDS_BEAM_STRING", L"Beam", nullptr, 32820, SceneInsertRow::kLegacy},
    {L"IDS_3DFILE_STRING", L"3D-File (.dxf,.stl,.lwo)", L"3D-File (.&x,.dxf,.stl)", 32779, SceneInsertRow::kAll},
    {nullptr, nullptr, nullptr, 0, SceneInsertRow::kAll},
    {L"IDS_SQUARE_STRING", L"Square", L"S&quare", 32797, SceneInsertRow::kAll},
    {L"IDS_CIRCLE_STRING", L"Circle", L"C&ircle", 32798, SceneInsertRow::kAll},
    {nullptr, nullptr, nullptr, 0, SceneInsertRow::kAll},
    {L"IDS_CAMERA_STRING", L"Camera", L"Ca&mera", 32781, SceneInsertRow::kAll},
    {nullptr, nullptr, nullptr, 0, SceneInsertRow::kAll},
    {L"IDS_VECTOR_STRING", L"Vector", L"&Vector", 32806, SceneInsertRow::kAll},
    {nullptr, nullptr, nullptr, 0, SceneInsertRow::kAll},
    {L"IDS_AMBIENT_LIGHT", L"Ambient Light", L"Am&bient Light", 32782, SceneInsertRow::kAll},
    {L"IDS_POINT_LIGHT", L"Point Light", nullptr, 32785, SceneInsertRow::kLegacy},
    {L"IDS_SPOT_LIGHT", L"Spot Light", L"Spot Li&ght", 32783, SceneInsertRow::kAll},
    {L"IDS_DIRECTIONAL_LIGHT", L"Directional Light", L"&Directional Light", 32784, SceneInsertRow::kAll},
    {L"IDS_PARALLEL_POINT_LIGHT", L"Parallel Point Light", nullptr, 32786, SceneInsertRow::kLegacy},
};

constexpr std::size_t SceneInsertRowCount(unsigned menu) {
    std::size_t count = 0;
    for (const SceneInsertRow& row : kSceneInsertRows)
        if (row.in & menu) ++count;
    return count;
}

// The rows of a menu bar's "Insert Object" pop-up (`menu`: kGLBar or
// kLegacy), one level below it.
template <unsigned menu>
constexpr auto SceneInsertMenuBarItems() {
    std::array<platform::MenuItemTemplate, SceneInsertRowCount(menu)> items{};
    std::size_t i = 0;
    for (const SceneInsertRow& row : kSceneInsertRows) {
        if (!(row.in & menu)) continue;
        const wchar_t* text = menu == SceneInsertRow::kGLBar && row.glBarText ? row.glBarText : row.english;
        items[i++] = row.id ? platform::MenuItemTemplate{2, 0, row.id, text}
                            : platform::MenuItemTemplate{2, MF_SEPARATOR, 0, nullptr};
    }
    return items;
}

// A menu bar's rows: its own before the insert rows, those rows and its own
// after them.
template <std::size_t A, std::size_t B, std::size_t C>
constexpr auto JoinSceneMenuRows(const std::array<platform::MenuItemTemplate, A>& before,
                                 const std::array<platform::MenuItemTemplate, B>& insert,
                                 const std::array<platform::MenuItemTemplate, C>& after) {
    std::array<platform::MenuItemTemplate, A + B + C> items{};
    std::size_t i = 0;
    for (const auto& row : before) items[i++] = row;
    for (const auto& row : insert) items[i++] = row;
    for (const auto& row : after) items[i++] = row;
    return items;
}
