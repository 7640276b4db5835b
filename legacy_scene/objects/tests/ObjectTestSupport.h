// Helpers of the object tests of the older scene kind: stored reference
// files, reading a whole tree back from text and XML, and binding every
// collected variable as the plot does after reading.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "LegacySceneTest.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "testing/TestData.h"

namespace legacy_test {

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Compares with the reference file beside the test; VELTRA_WRITE_REFERENCE
// rewrites it from the actual text.
inline void ExpectReference(const char* sourceFile, const std::string& name, const std::string& actual) {
    std::string path = testing_support::TestDataFile(sourceFile, name);
    if (std::getenv("VELTRA_WRITE_REFERENCE")) std::ofstream(path, std::ios::binary) << actual;
    EXPECT_EQ(ReadFileBytes(path), actual) << name;
}

// Rebinds every variable the tree collects to the manager.
inline void BindTree(D3DBasicObject& root, PlotManager& manager) {
    D3DValueList values;
    D3DObjectList objects;
    root.CollectVariables(values, objects);
    for (int i = 0; i < values.GetCount(); ++i)
        if (D3DVariable* variable = dynamic_cast<D3DVariable*>(values[i])) variable->Rebind(&manager);
}

inline std::string TextOfTree(D3DBasicObject& root, double version) {
    LegacyTextWriter out;
    root.WriteText(out, version);
    return out.GetText();
}

inline std::string XmlOfTree(D3DBasicObject& root) {
    MyString out;
    int depth = 0;
    root.WriteXMLTree(out, depth);
    return platform::WideToUtf8(out.GetString() ? out.GetString() : L"");
}

// A new object without parent read from a whole block (keyword line first):
// null when the keyword is unknown or the read gives 0.
inline std::unique_ptr<D3DBasicObject> ReadBlock(const std::string& text, double version, D3DScene* scene,
                                                 int* result = nullptr) {
    LegacyTextReader in(text);
    std::string keyword;
    if (!in.ReadLine(keyword)) return nullptr;
    std::unique_ptr<D3DBasicObject> object(
        CreateD3DObject(platform::Utf8ToWide(keyword).c_str(), scene, nullptr));
    if (!object) return nullptr;
    int read = object->ReadText(in, version);
    if (result) *result = read;
    return read ? std::move(object) : nullptr;
}

inline std::unique_ptr<D3DBasicObject> ReadXmlTree(const std::string& text, D3DScene* scene, int* result = nullptr) {
    ParsedXml xml(platform::Utf8ToWide(text));
    if (!xml.Loaded() || !xml.Root()) return nullptr;
    std::wstring keyword = std::wstring(L"D3D") + xml.Root()->GetNameText();
    std::unique_ptr<D3DBasicObject> object(CreateD3DObject(keyword.c_str(), scene, nullptr));
    if (!object) return nullptr;
    int read = object->ReadXML(xml.Root());
    if (result) *result = read;
    return object;
}

}  // namespace legacy_test
