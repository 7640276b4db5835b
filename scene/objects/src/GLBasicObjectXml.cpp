// The objects' persistence: the current XML form (children under
// "ChildObjects3D"), the older form (children under "Childs", the older
// orientation form, the matrix-variable export) and the keyword/tab text of
// the older scene kind.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "scene/GLObjectNesting.h"
#include "foundation/MyMatrix.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/log.h"
#include "scene/GLBasicObject.h"

namespace {

// A vector element of three plain numbers, written through a vector of
// constants so that its components follow the rules of a position's.
void WriteNumbersElement(MyString& out, int& depth, const wchar_t* name, const double values[3]) {
    GLVector v;
    v.Set(values[0], values[1], values[2]);
    v.WriteXMLElement(out, name, depth);
}

// Reads a vector element into three plain numbers through a vector of
// constant zeros (so through the installed value reader); a missing element
// leaves them unchanged.
void ReadNumbersElement(GLReadContext context, const XMLSection* section, const wchar_t* name, double values[3]) {
    const XMLSection* child = section->FindSection(name);
    if (!child) return;
    GLVector v;
    v.ReadXML(context, child);
    v.Get(values);
}

void AppendFormatted(MyString& out, const std::wstring& text) { out.AppendWide(text.c_str()); }

// The child elements still to read of an object below the direct levels.
struct GLPendingChildRead {
    // The object whose children are still to be created. Its own keys have already been read,
    // because ReadXML and ReadXMLOld read the common keys before they come to the child list.
    GLBasicObject* object;
    GLReadContext context;
    const XMLSection* list;
    // Index of the next child element to ask the list for. It is kept here so that reading can
    // resume in this list after the lists of deeper objects have been finished.
    int position;
    bool older;
};

// Number of ReadChildElements calls now running on this thread, not counting calls that only
// queue. Once it reaches kGLDirectNesting, further child lists go to g_glPendingReads instead of
// being read by recursion, so a deeply nested document does not use up the call stack.
thread_local int g_glReadNesting = 0;
thread_local std::vector<GLPendingChildRead>* g_glPendingReads = nullptr;

// Below the direct levels each object writes its children into a piece of
// text of its own; the object at the last direct level then puts the
// pieces in their places in its text.
struct GLWritePiece {
    MyString text;
    // Offsets count wide characters in this piece's own text, as it stands without its inner
    // pieces. The second number is an index into GLDeferredWrites::pieces.
    std::vector<std::pair<int, int>> holes;  // where in the text, the piece that goes there
};

// An object whose children are still to be written. Its own keys and the start tag of its child
// list are already in the text, and the end tag follows right after the place noted here.
struct GLPendingChildWrite {
    GLBasicObject* object;
    int piece;  // the piece it writes in; -1 for the direct level's text
    int at;     // where its children go
    int depth;
    bool older;
};

// The work of one WriteChildElements call at the last direct level. Pieces are referred to by
// index from the holes, so they may be added at the end but not removed or reordered before
// AssembleGLWritePieces has run.
struct GLDeferredWrites {
    std::vector<GLWritePiece> pieces;
    std::vector<GLPendingChildWrite> pending;
    std::vector<std::pair<int, int>> holes;  // in the direct level's text
    int current = -1;                        // the piece being written
};

// The writing counterpart of g_glReadNesting and g_glPendingReads. The pointer leads to a local of
// the WriteChildElements call at the last direct level, which puts the former pointer back before
// it returns.
thread_local int g_glWriteNesting = 0;
thread_local GLDeferredWrites* g_glDeferredWrites = nullptr;

// Puts the pieces into the text from its first hole on, in order.
void AssembleGLWritePieces(MyString& out, GLDeferredWrites& deferred) {
    // The pending list is worked off from its end, so holes are recorded out of text order and
    // must be sorted before the text is copied through from left to right.
    auto byPlace = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
    std::sort(deferred.holes.begin(), deferred.holes.end(), byPlace);
    for (GLWritePiece& piece : deferred.pieces) std::sort(piece.holes.begin(), piece.holes.end(), byPlace);
    // There must be at least one hole, which the caller checks. Text before the first hole stays
    // where it is. For example, with "xx<A></A>" and a hole at 5 for the piece "yy", the tail is
    // "</A>", the hole moves to 0, and the result is "xx<A>yy</A>".
    const int first = deferred.holes.front().first;
    const std::wstring tail(out.Text() + first, static_cast<size_t>(out.GetLength() - first));
    for (std::pair<int, int>& hole : deferred.holes) hole.first -= first;
    // One text being copied, with its next hole and the place copied up to. It points into the
    // tail or into a piece, so neither may change while cursors are open.
    struct Cursor {
        const wchar_t* text;
        int length;
        const std::vector<std::pair<int, int>>* holes;
        size_t hole;
        int at;
    };
    std::wstring assembled;
    std::vector<Cursor> open{{tail.data(), static_cast<int>(tail.size()), &deferred.holes, 0, 0}};
    // Walks the nested pieces with a list of cursors instead of recursion. At a hole the text up
    // to it is copied and the piece is opened on top; when a text has no holes left, its rest is
    // copied and the text below goes on from where it stopped.
    while (!open.empty()) {
        Cursor& cursor = open.back();
        if (cursor.hole < cursor.holes->size()) {
            const std::pair<int, int> hole = (*cursor.holes)[cursor.hole++];
            assembled.append(cursor.text + cursor.at, static_cast<size_t>(hole.first - cursor.at));
            cursor.at = hole.first;
            const GLWritePiece& piece = deferred.pieces[static_cast<size_t>(hole.second)];
            // cursor is not used past here: the list may move.
            open.push_back({piece.text.Text(), piece.text.GetLength(), &piece.holes, 0, 0});
            continue;
        }
        assembled.append(cursor.text + cursor.at, static_cast<size_t>(cursor.length - cursor.at));
        open.pop_back();
    }
    out.Delete(first, out.GetLength() - first);
    out.AppendWide(assembled.c_str());
}

}  // namespace

void GLBasicObject::SetDuplicates(int has, int count, const double pos[3], const double ori[3],
                                  const double scaleOffset[3]) {
    hasDuplicates = has;
    // The count has the same upper limit here as in the store function of DuplicateKeys, so values
    // set by code and values read from a document end at the same maximum. A change to one belongs
    // in the other too.
    nrDuplicates = std::min(count, kMaxDuplicates);
    for (int i = 0; i < 3; ++i) {
        duplPosOffset[i] = pos[i];
        duplOriOffset[i] = ori[i];
        duplScaleOffset[i] = scaleOffset[i];
    }
}

// WriteExportedTransform uses the binding this way: 0 binds the position, 1 the orientation, 2
// both. With any other value, or with an empty name, plain numbers are written.
void GLBasicObject::SetMatrixVariable(const MyString& variableName, int binding) {
    matrixVariableName.AssignWide(variableName.GetString());
    matrixBinding = binding;
}

// ---- Keys shared by both forms ----

// The offsets of the duplicates, after their flag and count.
static void WriteDuplicateOffsets(MyString& out, int& depth, const double pos[3], const double ori[3],
                                  const double scaleOffset[3]) {
    WriteNumbersElement(out, depth, L"DuplPosOffset", pos);
    WriteNumbersElement(out, depth, L"DuplOriOffset", ori);
    WriteNumbersElement(out, depth, L"DuplScaleOffset", scaleOffset);
}

// Builds the row of a flag whose absent value is 0. whenSet goes to xmlOmitAbsent, which is the
// one setting that differs between the current and the older rows.
template <auto M> static constexpr SettingRow ObjectFlagRow(const wchar_t* name, bool whenSet) {
    return {.value = SettingField<M, GLBasicObject>, .kind = SettingKind::Flag, .xmlName = name,
            .absentValue = 0.0, .xmlOmitAbsent = whenSet};
}

const SettingsTable<GLBasicObject>& GLBasicObject::FlagKeys(bool older) {
    // Drawing alone or hidden is written as set for any value but 0.
    static const SettingRow solo = [] {
        SettingRow row = ObjectFlagRow<&GLBasicObject::drawSolo>(L"DrawSolo", true);
        row.load = SettingLoad([](const GLBasicObject& object) { return object.drawSolo != 0 ? 1 : 0; });
        return row;
    }();
    static const SettingRow hidden = [] {
        SettingRow row = ObjectFlagRow<&GLBasicObject::drawHidden>(L"DrawHidden", true);
        row.load = SettingLoad([](const GLBasicObject& object) { return object.drawHidden != 0 ? 1 : 0; });
        return row;
    }();
    static const SettingRow current[] = {
        ObjectFlagRow<&GLBasicObject::showReferenceFrame>(L"ShowReferenceFrame", true), solo, hidden};
    // Only the reference frame flag differs from the current form. The solo and hidden rows are
    // shared, so they keep xmlOmitAbsent in the older form as well.
    static const SettingRow olderForm[] = {
        ObjectFlagRow<&GLBasicObject::showReferenceFrame>(L"ShowReferenceFrame", false), solo, hidden};
    static const SettingsTable<GLBasicObject> currentTable(current), olderTable(olderForm);
    return older ? olderTable : currentTable;
}

const SettingsTable<GLBasicObject>& GLBasicObject::DuplicateKeys() {
    // Flag and count are written under the same condition that WriteXML and WriteXMLOld test
    // before writing the offsets, so the whole group appears together or not at all.
    static const auto duplicated = SettingIf([](const GLBasicObject& object) { return object.hasDuplicates != 0; });
    static const SettingRow rows[] = {
        {.value = SettingField<&GLBasicObject::hasDuplicates>, .kind = SettingKind::Flag, .writeWhen = duplicated,
         .xmlName = L"HasDuplicates"},
        {.value = SettingField<&GLBasicObject::nrDuplicates>, .writeWhen = duplicated, .xmlName = L"NrDuplicates",
         .store = SettingStore([](GLBasicObject& object, double count) {
             // The value arrives as a double. Its fraction is dropped before the limit is applied,
             // so 2.9 becomes 2.
             object.nrDuplicates = std::min(static_cast<int>(count), kMaxDuplicates);
         })},
    };
    static const SettingsTable<GLBasicObject> table(rows);
    return table;
}

// Both tables hold the same fields under the same names and differ only in xmlOmitAbsent. A new
// lock has to be added to both, and to the reset in ReadCommonKeys.
const SettingsTable<GLBasicObject>& GLBasicObject::LockKeys(bool older) {
    static const SettingRow current[] = {
        ObjectFlagRow<&GLBasicObject::lockX>(L"LockX", true),
        ObjectFlagRow<&GLBasicObject::lockY>(L"LockY", true),
        ObjectFlagRow<&GLBasicObject::lockZ>(L"LockZ", true),
        ObjectFlagRow<&GLBasicObject::lockXPitch>(L"LockXPitch", true),
        ObjectFlagRow<&GLBasicObject::lockYYaw>(L"LockYYaw", true),
        ObjectFlagRow<&GLBasicObject::lockZRoll>(L"LockZRoll", true),
    };
    static const SettingRow olderForm[] = {
        ObjectFlagRow<&GLBasicObject::lockX>(L"LockX", false),
        ObjectFlagRow<&GLBasicObject::lockY>(L"LockY", false),
        ObjectFlagRow<&GLBasicObject::lockZ>(L"LockZ", false),
        ObjectFlagRow<&GLBasicObject::lockXPitch>(L"LockXPitch", false),
        ObjectFlagRow<&GLBasicObject::lockYYaw>(L"LockYYaw", false),
        ObjectFlagRow<&GLBasicObject::lockZRoll>(L"LockZRoll", false),
    };
    static const SettingsTable<GLBasicObject> currentTable(current), olderTable(olderForm);
    return older ? olderTable : currentTable;
}

// ---- The current form ----

int GLBasicObject::WriteXML(MyString& out, int& depth) {
    FlagKeys(false).WriteXml(*this, out, depth);
    AppendXmlElement(out, L"ID", id.GetString(), depth, 0, 1);
    AppendXmlElement(out, L"Name", name.GetString(), depth, 0, 1);
    if (!sceneryFileName.IsEmpty()) AppendXmlElement(out, L"SceneryFileName", sceneryFileName.GetString(), depth, 0, 1);
    // Position and scale may be left out at 0 and 1 because ReadCommonKeys sets exactly these
    // values before reading. The orientation is not reset there, so it is written in every case.
    if (position.DiffersFrom(0.0)) position.WriteXMLElement(out, L"Position", depth);
    AppendXmlStartTag(out, L"Orientation", depth);
    orientation.WriteXML(out, depth);
    AppendXmlEndTag(out, L"Orientation", depth);
    if (scale.DiffersFrom(1.0)) scale.WriteXMLElement(out, L"Scale", depth);
    DuplicateKeys().WriteXml(*this, out, depth);
    if (hasDuplicates) WriteDuplicateOffsets(out, depth, duplPosOffset, duplOriOffset, duplScaleOffset);
    LockKeys(false).WriteXml(*this, out, depth);
    // The tags must enclose the call directly: when the children are deferred, the place noted for
    // them is the end of the text at that moment, which is between the two tags.
    AppendXmlStartTag(out, L"ChildObjects3D", depth);
    WriteChildElements(out, depth, false);
    AppendXmlEndTag(out, L"ChildObjects3D", depth);
    return 1;
}

// Writes the children directly down to kGLDirectNesting levels and queues them below that. If the
// limit were 2, the top object's call would raise the nesting to 1 and its child's call to 2; the
// grandchild's call would then only note its place and return, and the child's call would write
// the grandchild's children later into a piece.
void GLBasicObject::WriteChildElements(MyString& out, int& depth, bool older) {
    if (g_glWriteNesting >= kGLDirectNesting && g_glDeferredWrites) {
        GLDeferredWrites& deferred = *g_glDeferredWrites;
        // current is the piece being written, or -1 for the direct level's own text, so the place
        // is measured in the same text that out refers to. The depth is stored too, so that the
        // piece is written at the depth it has in the document.
        deferred.pending.push_back({this, deferred.current, out.GetLength(), depth, older});
        return;
    }
    ++g_glWriteNesting;
    GLDeferredWrites deferred;
    GLDeferredWrites* outer = g_glDeferredWrites;
    const bool lastDirect = g_glWriteNesting == kGLDirectNesting;
    // Only the call at the last direct level makes its list known to deeper calls. In calls above
    // it the list stays empty, so the loop and the assembly below do nothing.
    if (lastDirect) g_glDeferredWrites = &deferred;
    WriteChildren(out, depth, older);
    while (!deferred.pending.empty()) {
        // Taken as a copy, since writing this object's children may add their own children to the
        // same list.
        const GLPendingChildWrite next = deferred.pending.back();
        deferred.pending.pop_back();
        const int piece = static_cast<int>(deferred.pieces.size());
        // The new piece and its hole are entered before the writing starts, and current names the
        // piece, so that children deferred meanwhile record their places in it. The nesting count
        // is still at the limit here, so each further level is queued instead of recursing.
        deferred.pieces.emplace_back();
        (next.piece < 0 ? deferred.holes : deferred.pieces[static_cast<size_t>(next.piece)].holes)
            .push_back({next.at, piece});
        deferred.current = piece;
        int pieceDepth = next.depth;
        // Only the pending list grows while a piece is written.
        next.object->WriteChildren(deferred.pieces[static_cast<size_t>(piece)].text, pieceDepth, next.older);
        deferred.current = -1;
    }
    // Runs after the pending list is empty. The holes are offsets into out as WriteChildren left
    // it, so nothing may be added to or taken from out between that call and this one.
    if (!deferred.holes.empty()) AssembleGLWritePieces(out, deferred);
    g_glDeferredWrites = outer;
    --g_glWriteNesting;
}

void GLBasicObject::WriteChildren(MyString& out, int& depth, bool older) {
    if (older) {
        WriteOlderChildren(out, depth);
        return;
    }
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        // Lights are stored by the scene's settings, not in the tree.
        if (!child->saved || child->kind == kLight) continue;
        const wchar_t* element = KindElementName(child->kind);
        // A kind without element name cannot be stored; the document stays
        // balanced without it.
        if (!*element) {
            platform::Log(platform::LogLevel::Warning,
                          platform::FormatW(L"scene: an object of kind %d has no element name and is not written",
                                            child->kind));
            continue;
        }
        AppendXmlStartTag(out, element, depth);
        child->WriteXML(out, depth);
        AppendXmlEndTag(out, element, depth);
    }
}

// Returns 0 and leaves the object as it was when there is no section. Children the object already
// has are not removed here; those in the section are read in addition.
int GLBasicObject::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    ReadCommonKeys(context, section, false);
    if (const XMLSection* list = section->FindSection(L"ChildObjects3D")) ReadChildElements(context, list, false);
    return 1;
}

// Reads child lists directly down to the nesting limit and queues deeper ones. At the last direct
// level, for an element A holding B and D, with C inside B: reading A queues its list, reading B
// puts B's list on top, C is read, B's list runs out and is dropped, and D follows. Objects are
// thus created in document order. The queued entries point into the XML tree, which must stay
// alive until the outermost call returns.
void GLBasicObject::ReadChildElements(GLReadContext context, const XMLSection* list, bool older) {
    if (g_glReadNesting >= kGLDirectNesting && g_glPendingReads) {
        g_glPendingReads->push_back({this, context, list, 0, older});
        return;
    }
    ++g_glReadNesting;
    std::vector<GLPendingChildRead> pending;
    std::vector<GLPendingChildRead>* outer = g_glPendingReads;
    if (g_glReadNesting == kGLDirectNesting) g_glPendingReads = &pending;
    int position = 0;
    while (const XMLSection* element = list->GetNextSection(position)) {
        ++position;
        ReadChildElement(context, element, older);
        // Depth first: the children of the child just read come first.
        while (!pending.empty()) {
            GLPendingChildRead& next = pending.back();
            const XMLSection* deeper = next.list->GetNextSection(next.position);
            if (!deeper) {
                pending.pop_back();
                continue;
            }
            // Must be advanced before the read. The read may put the child's own list on top, and
            // this list is later resumed at the stored position.
            ++next.position;
            // next is not used past here: reading may move the list.
            next.object->ReadChildElement(next.context, deeper, next.older);
        }
    }
    g_glPendingReads = outer;
    --g_glReadNesting;
}

// In the older form the child is created from the element's name and then reads itself. An element
// for which no child is created is reported through TellPassedOver, and nothing inside it is read
// here.
void GLBasicObject::ReadChildElement(GLReadContext context, const XMLSection* element, bool older) {
    if (!older) {
        CreateChildFromElement(context, element);
    } else if (GLBasicObject* child = CreateChildByOldKindName(element->GetNameText())) {
        child->ReadXMLOld(context, element);
    } else {
        TellPassedOver(element);
    }
}

// The keys of both forms up to the children: position and scale are reset to
// their defaults and the locks cleared first; the older form holds its
// orientation in the older form and has no scale.
void GLBasicObject::ReadCommonKeys(GLReadContext context, const XMLSection* section, bool older) {
    // Comes before the first change to position, scale or orientation, the same order as in
    // SetMatrixRelativeTo and MoveToParent.
    PoseChanging();
    position.Set(0, 0, 0);
    scale.Set(1, 1, 1);
    lockX = lockY = lockZ = lockXPitch = lockYYaw = lockZRoll = 0;
    FlagKeys(older).ReadXml(*this, section);
    GetXmlChildString(section, L"ID", id);
    GetXmlChildString(section, L"Name", name);
    GetXmlChildString(section, L"SceneryFileName", sceneryFileName);
    if (const XMLSection* child = section->FindSection(L"Position")) position.ReadXML(context, child);
    // Without this element the object keeps the orientation it had, unlike position and scale.
    if (const XMLSection* child = section->FindSection(L"Orientation")) {
        if (older)
            orientation.ReadXMLD3D(context, child);
        else
            orientation.ReadXML(context, child);
    }
    if (!older) {
        if (const XMLSection* child = section->FindSection(L"Scale")) scale.ReadXML(context, child);
    }
    ReadDuplicatesAndLocks(context, section);
}

void GLBasicObject::ReadDuplicatesAndLocks(GLReadContext context, const XMLSection* section) {
    // Starting values for documents without these keys. The writers leave out the count when there
    // are no duplicates, so a count set on such an object does not survive writing and reading.
    // The offsets are not reset: those missing from the document keep their present values.
    hasDuplicates = 0;
    nrDuplicates = 4;
    // Every copy draws the whole subtree again: a count from outside is cut
    // to what can be drawn.
    DuplicateKeys().ReadXml(*this, section);
    ReadNumbersElement(context, section, L"DuplPosOffset", duplPosOffset);
    ReadNumbersElement(context, section, L"DuplOriOffset", duplOriOffset);
    ReadNumbersElement(context, section, L"DuplScaleOffset", duplScaleOffset);
    // The current table serves both forms, since the two differ only in a setting for writing.
    LockKeys(false).ReadXml(*this, section);
}

// ---- The older form and the matrix-variable export ----

int GLBasicObject::WriteXMLOld(MyString& out, int& depth) {
    FlagKeys(true).WriteXml(*this, out, depth);
    if (!id.IsEmpty()) AppendXmlElement(out, L"ID", id.GetString(), depth, 0, 1);
    AppendXmlElement(out, L"Name", name.GetString(), depth, 0, 1);
    if (!sceneryFileName.IsEmpty()) AppendXmlElement(out, L"SceneryFileName", sceneryFileName.GetString(), depth, 0, 1);
    // ExportXML sets this for the length of its call. The transformation is then computed relative
    // to the chosen reference instead of being taken from the object's own position and
    // orientation.
    if (exportAsMatrix) {
        WriteExportedTransform(out, depth);
    } else {
        position.WriteXMLElement(out, L"Position", depth);
        AppendXmlStartTag(out, L"Orientation", depth);
        orientation.WriteXMLD3D(out, depth);
        AppendXmlEndTag(out, L"Orientation", depth);
    }
    DuplicateKeys().WriteXml(*this, out, depth);
    if (hasDuplicates) WriteDuplicateOffsets(out, depth, duplPosOffset, duplOriOffset, duplScaleOffset);
    LockKeys(true).WriteXml(*this, out, depth);
    // Nested children are written with WriteXMLOld and keep their own transformations. Otherwise
    // WriteFlatChildren exports each one with a matrix relative to this object.
    if (exportRelativeToParent) {
        AppendXmlStartTag(out, L"Childs", depth);
        WriteChildElements(out, depth, true);
        AppendXmlEndTag(out, L"Childs", depth);
    } else {
        WriteFlatChildren(out, depth);
    }
    return 1;
}

void GLBasicObject::WriteOlderChildren(MyString& out, int& depth) {
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        // Unlike the current form, this one also requires the child to be listed and has no
        // separate test for lights.
        if (!child->saved || !child->listed) continue;
        MyString element;
        child->GetOldKindName(element);
        // A child without an older name cannot be stored in this form; it
        // is left out so that the document stays balanced.
        if (element.IsEmpty()) {
            platform::Log(platform::LogLevel::Warning,
                          platform::FormatW(L"scene: an object of kind %d has no element name in the older "
                                            L"form and is not written",
                                            child->kind));
            continue;
        }
        AppendXmlStartTag(out, element.GetString(), depth);
        child->WriteXMLOld(out, depth);
        AppendXmlEndTag(out, element.GetString(), depth);
    }
}

void GLBasicObject::WriteExportedTransform(MyString& out, int& depth) {
    // An explicit reference wins, even when the export is not relative to the parent. With neither
    // a reference nor a parent to use, the pointer is null and the matrix is the one in the world.
    GLBasicObject* reference = exportReference ? exportReference : (exportRelativeToParent ? parent : nullptr);
    GLMATRIX m;
    GetMatrixRelativeTo(reference, &m, false);
    const bool named = !matrixVariableName.IsEmpty();
    const bool bindPosition = named && (matrixBinding == 0 || matrixBinding == 2);
    const bool bindOrientation = named && (matrixBinding == 1 || matrixBinding == 2);
    // Makes either a plain number or a named variable that holds the number. Rows and columns in
    // the name count from 1, while the matrix is stored by columns: row r, column c is m[4 * (c -
    // 1) + r - 1]. So [2,3] goes with m[9] and [1,4] with m[12]. With prefix "P" and name "M" the
    // latter is called "PM[1,4]".
    auto makeValue = [&](bool bound, int row, int column, double number) -> GLValue* {
        if (!bound) return new GLValue(number);
        const std::wstring variable = platform::FormatW(L"%s%s[%d,%d]", exportPrefix.GetString(),
                                                        matrixVariableName.GetString(), row, column);
        auto* value = new GLVariableValue(variable.c_str(), 0.0);
        value->SetValue(number);
        return value;
    };
    GLPosition exportedPosition;
    exportedPosition.SetValues(makeValue(bindPosition, 1, 4, m.m[12]), makeValue(bindPosition, 2, 4, m.m[13]),
                               makeValue(bindPosition, 3, 4, m.m[14]));
    // The orientation holds the rotation as its matrix too, so that the
    // older form writes the same axes whether or not they are bound.
    GLMATRIX rotation = m;
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0;
    GLOrientation exportedOrientation;
    exportedOrientation.SetOrientationType(4);
    exportedOrientation.SetMatrix(rotation.m);
    // The direction is the third column of the matrix and the up vector the second. WriteD3DText
    // writes the same two columns in the same order.
    exportedOrientation.GetDirection().SetValues(makeValue(bindOrientation, 1, 3, m.m[8]),
                                                 makeValue(bindOrientation, 2, 3, m.m[9]),
                                                 makeValue(bindOrientation, 3, 3, m.m[10]));
    exportedOrientation.GetUp().SetValues(makeValue(bindOrientation, 1, 2, m.m[4]),
                                          makeValue(bindOrientation, 2, 2, m.m[5]),
                                          makeValue(bindOrientation, 3, 2, m.m[6]));
    exportedPosition.WriteXMLElement(out, L"Position", depth);
    AppendXmlStartTag(out, L"Orientation", depth);
    exportedOrientation.WriteXMLD3D(out, depth);
    AppendXmlEndTag(out, L"Orientation", depth);
}

void GLBasicObject::WriteFlatChildren(MyString& out, int& depth) {
    // An object without an owner writes none of its children here, only the objects of the export
    // list. With an owner, children of another owner are left out, unless the list names them.
    const bool sameOwnerChildren = [&] {
        if (!owner) return false;
        for (int i = 0; i < children.GetCount(); ++i) {
            if (children[i]->owner == owner && children[i]->saved) return true;
        }
        return false;
    }();
    const bool anyListed = exportList && exportList->GetCount() > 0;
    if (!anyListed && !sameOwnerChildren) return;
    AppendXmlStartTag(out, L"Childs", depth);
    const MyString noPrefix;
    GLObjectList emptyList;
    if (owner) {
        for (int i = 0; i < children.GetCount(); ++i) {
            GLBasicObject* child = children[i];
            if (child->owner != owner || !child->saved || !child->listed || !*OldKindName(child->kind)) continue;
            // Relative is 0 but the reference is this object, so the child's matrix is still
            // relative to it. The empty prefix and list keep the outer export's prefix and extra
            // objects from being applied again further down.
            GLDescend([&] { child->ExportXML(out, noPrefix, 0, &emptyList, this); });
        }
    }
    if (exportList) {
        for (int i = 0; i < exportList->GetCount(); ++i) {
            // Objects of the list may hang anywhere in the tree. Their matrices are taken relative
            // to this object, so that they keep their place when read as its children.
            GLBasicObject* object = (*exportList)[i];
            if (!object || !object->saved || !*OldKindName(object->kind)) continue;
            GLDescend([&] { object->ExportXML(out, noPrefix, 0, &emptyList, this); });
        }
    }
    AppendXmlEndTag(out, L"Childs", depth);
}

int GLBasicObject::ExportXML(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                             GLBasicObject* reference) {
    // The settings are passed to WriteXMLOld and the methods it calls through members, so an
    // object must not be exported again while its own export is running. The list and the
    // reference are kept as pointers and must live until the call returns.
    exportRelativeToParent = relative;
    exportPrefix.AssignWide(prefix.GetString());
    exportList = list;
    exportReference = reference;
    exportAsMatrix = 1;
    // The element has a depth of its own; the caller's is not used.
    int depth = 1;
    const wchar_t* element = OldKindName(kind);
    AppendXmlStartTag(out, element, depth);
    WriteXMLOld(out, depth);
    AppendXmlEndTag(out, element, depth);
    // Back to the resting values, not to those before the call. This also drops the pointer to the
    // caller's list, which in WriteFlatChildren and WriteD3DText is a local.
    exportRelativeToParent = 1;
    exportPrefix.Empty();
    exportList = nullptr;
    exportReference = nullptr;
    exportAsMatrix = 0;
    return 1;
}

int GLBasicObject::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    ReadCommonKeys(context, section, true);
    if (const XMLSection* list = section->FindSection(L"Childs")) ReadChildElements(context, list, true);
    return 1;
}

// ---- The keyword/tab text of the older scene kind ----

int GLBasicObject::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                                GLBasicObject* reference) {
    AppendFormatted(out, platform::FormatW(L"ObjectName\t\"%s\"\n", name.GetString()));
    if (showReferenceFrame == 1) out.AppendWide(L"ShowReferenceFrame\t1\n");
    out.AppendWide(L"Position\n");
    GLMATRIX m;
    // Here the reference counts only when relative is set, and the parent stands in when none is
    // given. Otherwise the matrix is the one in the world, even if a reference was passed.
    GetMatrixRelativeTo(relative ? (reference ? reference : parent) : nullptr, &m, false);
    // Element (r, c) of the transformation, rows and columns counted from 0.
    MyMatrix matrix(4, 4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            matrix.SetAt(m.m[c * 4 + r], r, c);
    }
    const bool withPrefix = !prefix.IsEmpty();
    // Writes one element as a plain value or, with a prefix, as a named variable. Indices count
    // from 0 here and from 1 in the name, so with prefix "P" and name "M", r = 1 and c = 2 give
    // "PM[2,3]". %g keeps six significant digits: 0.123456789 is written as 0.123457.
    auto valueLine = [&](int r, int c) {
        const double x = matrix.GetAt(r, c);
        if (!withPrefix) {
            AppendFormatted(out, platform::FormatW(L"value\t%g\n", x));
        } else {
            AppendFormatted(out, platform::FormatW(L"variable\t\"%s%s[%d,%d]\"\t%g\n", prefix.GetString(),
                                                   matrixVariableName.GetString(), r + 1, c + 1, x));
        }
    };
    for (int r = 0; r < 3; ++r)
        valueLine(r, 3);
    out.AppendWide(L"Orientation\n");
    // Third column first, then the second: the direction, then the up vector.
    for (int c : {2, 1}) {
        for (int r = 0; r < 3; ++r)
            valueLine(r, c);
    }
    // Without a prefix the angles are computed from the same matrix and the type written below is
    // 1. With a prefix the axes are variables, the angles are written as zeros and the type is 4.
    // The number of lines is the same either way.
    if (!withPrefix) {
        GLOrientation bryant;
        bryant.SetMatrixFromMyMatrix(matrix);
        bryant.SetOrientationType(1);
        GLVector& angles = bryant.GetAngles();
        // Adding 0 writes an angle of -0 as 0.
        AppendFormatted(out, platform::FormatW(L"value\t%g\nvalue\t%g\nvalue\t%g\n", angles.GetX() + 0.0,
                                               angles.GetY() + 0.0, angles.GetZ() + 0.0));
    } else {
        out.AppendWide(L"value\t0\nvalue\t0\nvalue\t0\n");
    }
    out.AppendWide(L"value\t0\nvalue\t0\nvalue\t0\nvalue\t0\n");
    out.AppendWide(withPrefix ? L"OrientationType\t4\n" : L"OrientationType\t1\n");
    // The number stands before the children in the text, so it is worked out ahead with the same
    // owner test as the loop below. Two null owners count as equal here, so an object without an
    // owner does write its children without one, unlike in WriteFlatChildren.
    int count = list ? list->GetCount() : 0;
    for (int i = 0; i < children.GetCount(); ++i) {
        if (children[i]->owner == owner) ++count;
    }
    AppendFormatted(out, platform::FormatW(L"NumberOfChilds\t%d\n", count));
    if (count > 0) {
        const MyString noPrefix;
        GLObjectList emptyList;
        for (int i = 0; i < children.GetCount(); ++i) {
            GLBasicObject* child = children[i];
            // Relative without a reference means relative to the parent, which is this object.
            if (child->owner == owner) GLDescend([&] { child->WriteD3DText(out, noPrefix, 1, &emptyList, nullptr); });
        }
        for (int i = 0; list && i < list->GetCount(); ++i) {
            GLBasicObject* object = (*list)[i];
            // The parent of a listed object may be another one, so this object is passed as the
            // reference explicitly.
            if (object) GLDescend([&] { object->WriteD3DText(out, noPrefix, 1, &emptyList, this); });
        }
    }
    out.AppendWide(L"BasicObjectEnd\n");
    return 1;
}
