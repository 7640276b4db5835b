// Enhanced metafiles as the metafile library converts them: the header
// read, then every record walked through the translator with all nine
// blocks registered. Every record handed on lies inside the bytes; each
// block reads all it is given (the sanitizers see a read past an array or a
// text), no point list or text is longer than the bytes could hold, and a
// text's characters end at its NUL within the count.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include "metafile/EmfReader.h"
#include "metafile/EmfTranslator.h"

namespace {

size_t g_emfInputBytes = 0;
volatile double g_emfSink = 0;

void EmfCheckPoints(const double* x, const double* y, int count) {
    if (count < 2 || size_t(count) > g_emfInputBytes / 4 + 1) std::abort();
    for (int i = 0; i < count; ++i) g_emfSink = g_emfSink + x[i] + y[i];
}

void EmfCheckText(int count, const wchar_t* text) {
    if (count < 1 || size_t(count) > g_emfInputBytes) std::abort();
    // The buffer holds the count and a NUL; the text may end earlier.
    if (std::wcslen(text) > size_t(count) || text[count] != 0) std::abort();
}

void EmfFourValues(double a, double b, double c, double d) { g_emfSink = g_emfSink + a + b + c + d; }
void EmfArc(double a, double b, double c, double d, double s, double e) {
    if (std::abs(s) > 180 || std::abs(e) > 180) std::abort();
    EmfFourValues(a, b, c, d);
}
void EmfStyle(int, int, int pen, int brush) {
    if (pen < -1 || pen > 0xFFFFFF || brush < -1 || brush > 0xFFFFFF) std::abort();
}
void EmfText(double, double, int count, const wchar_t* text) { EmfCheckText(count, text); }
void EmfText2(double, double, int count, const wchar_t* text, const wchar_t* font, int, int italic, int bold,
              int underline, int charSet) {
    EmfCheckText(count, text);
    const size_t name = std::wcslen(font);
    if (name == 0 || name > 32 || (italic | bold | underline | charSet) & ~1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    g_emfInputBytes = size;
    metafile::MetafileBlocks blocks;
    blocks.rectangle = EmfFourValues;
    blocks.ellipse = EmfFourValues;
    blocks.line = EmfFourValues;
    blocks.arc = EmfArc;
    blocks.polyline = EmfCheckPoints;
    blocks.bezier = EmfCheckPoints;
    blocks.drawStyle = EmfStyle;
    blocks.text = EmfText;
    blocks.text2 = (size & 1) ? EmfText2 : nullptr;
    metafile::EmfTranslator translator(blocks);
    translator.Reset();
    metafile::EmfHeader header;
    if (!metafile::LooksLikeEmf(bytes) || !metafile::ReadEmfHeader(bytes, &header, nullptr)) return 0;
    translator.Start(header.bounds, header.frame, 1920.0 / 508.0, 1080.0 / 286.0);
    metafile::WalkEmfRecords(
        bytes,
        [&](const metafile::EmfRecord& record, std::wstring* reason) {
            if (record.data != data + record.offset || record.offset + record.size > size) std::abort();
            return translator.HandleRecord(record.type, record.data, record.size, reason);
        },
        nullptr);
    return 0;
}
