// The draw panel's drafts: the entry of its theme and parent found, loaded into the board, and
// deleted after an upload. Save names come from the index file: one that is not a plain name
// names no file here (DraftIndex refuses it), so an entry cannot reach outside the drafts folder.
#include "engine/filesystem/DraftIndex.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/loader/LocalImageLoader.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/DrawPanel.h"

namespace engine::view::board {

using filesystem::DraftIndex;

bool DrawPanel::readDrafts() {
    if (themeID.empty()) return false;
    auto read = DraftIndex::read();
    // A broken index keeps the copy read before (none at first); the next save sets it aside.
    if (read.status == DraftIndex::ReadStatus::Ok) draftcnt = read.content;
    return draftcnt.isRecord();
}

void DrawPanel::findDraft() {
    if (themeID.empty()) return;
    DraftIndex::cleanTemporaries();
    if (!readDrafts()) return;
    for (const auto& match : DraftIndex::matches(draftcnt, themeID, parentID)) {
        currentdraftk = match.key;
        currentdraftObj = match.entry;
    }
}

void DrawPanel::loadDraft() {
    if (!readDrafts()) return;
    for (const auto& match : DraftIndex::matches(draftcnt, themeID, parentID)) {
        currentdraftk = match.key;
        currentdraftObj = match.entry;
        const std::string name = DraftIndex::saveNameOf(match.entry);
        if (!name.empty() && drawboard) drawboard->saveName = name;
        if (const auto id = DraftIndex::drawingIdOf(match.entry); id != -1) ssid = id;
        if (name.empty()) continue;

        auto picture = DraftIndex::pictureFile(name);
        if (picture->exists()) {
            // Locked until the picture is in, so no stroke is drawn on a canvas it then replaces.
            if (drawboard) drawboard->setLocked(true);
            std::weak_ptr<DrawPanel> self = std::static_pointer_cast<DrawPanel>(shared_from_this());
            if (draftLoader_) draftLoader_->release();
            draftLoader_ = std::make_shared<loader::LocalImageLoader>(
                [self](std::shared_ptr<rt::Bitmap> bitmap, const std::string&, int code) {
                    auto panel = self.lock();
                    if (!panel || !panel->drawboard) return;
                    if (code == 1 && bitmap && bitmap->bitmapData()) panel->drawboard->setCanvasImage(bitmap->bitmapData());
                    panel->drawboard->setLocked(false);
                });
            draftLoader_->loadFile(*picture);
        }
        auto record = DraftIndex::recordFile(name);
        if (record->exists() && drawboard) {
            std::string text = filesystem::ZipTextStore::readZipTextFile(record);
            if (!text.empty()) drawboard->rdmanager->setPrevious(text);
        }
    }
}

void DrawPanel::deleteDraft() {
    if (!readDrafts()) return;
    auto found = DraftIndex::matches(draftcnt, themeID, parentID);
    if (found.empty()) return;
    rt::Record index = draftcnt.asRecord();
    for (const auto& match : found) {
        DraftIndex::deleteFiles(match.entry);
        index.remove(match.key);
    }
    // One write with every match gone: no index is left naming deleted files.
    DraftIndex::write(draftcnt, [](int) {});
}

} // namespace engine::view::board
