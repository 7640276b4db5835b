// Files dropped on a plot window: each reaches the owner's callback, in the
// order of the drop list; without a callback the drop is accepted and
// nothing happens; data without files is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ole.h"
#include "platform/text.h"

#include "PlotWindowFixture.h"

namespace {

// A data source offering the names as dropped files.
COleDataSource* FilesOffer(const std::vector<std::wstring>& names) {
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_HDROP, platform::MakeDropFiles(names));
    return source;
}

}  // namespace

TEST(MyFileDropTarget, DroppedFilesArriveInOrder) {
    PlotWindowFixture f;
    const std::vector<std::wstring> names = {L"/tmp/run one.csv", L"/tmp/b.n", L"/data/exp\u00e9.xml"};
    COleDataSource* source = FilesOffer(names);
    DROPEFFECT effect = platform::user::DropData(f.window->m_hWnd, POINT{20, 30}, source);
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_COPY), effect);
    EXPECT_EQ(names, f.callback->files);

    // Without a callback the drop is still taken.
    f.owner.SetCallback(nullptr, false);
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_COPY), platform::user::DropData(f.window->m_hWnd, POINT{5, 5}, source));
    source->Release();
}

TEST(MyFileDropTarget, DataWithoutFilesIsRefused) {
    PlotWindowFixture f;
    auto* source = new COleDataSource;
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    source->CacheGlobalData(CF_UNICODETEXT, text);
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_NONE), platform::user::DropData(f.window->m_hWnd, POINT{5, 5}, source));
    EXPECT_TRUE(f.callback->files.empty());
    source->Release();
}
