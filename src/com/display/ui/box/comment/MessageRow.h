#pragma once
// One row of the older comment box, on ui_messageItem: name, date, avatar holder, reply button,
// and the column of its lines (the comment's own, then its replies).
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/box/comment/ItemMsg.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "ui/BaseBuilder.h"

namespace com::display::ui::box::comment {

class MessageRow : public rt::ui::BaseBuilder {
    RT_CLASS(MessageRow)
public:
    static constexpr const char* SKIN = "ui_messageItem";
    static constexpr double COLUMN_X = 142.05;
    static constexpr double COLUMN_Y = 56.8;
    static constexpr double LINE_GAP = 5;

    explicit MessageRow(const rt::ui::Skin& skin = SKIN);
    ~MessageRow() override;

    std::shared_ptr<rt::TextField> _name;
    std::shared_ptr<rt::TextField> _data;
    std::shared_ptr<rt::DisplayObjectContainer> _head;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> _btn;

    int Id = 0;
    // The avatar's address, kept with the holder.
    std::string avatar;

    // Name, date and avatar address from a comment.
    void fill(const rt::Value& comment);
    void addLine(const std::shared_ptr<ItemMsg>& line);
    // Lines stacked from the top, 5 apart.
    void stackLines();
    // Stops the lines' picture loads: none of them reports any more.
    void cancelLines();

    const std::shared_ptr<rt::Sprite>& column() const { return column_; }
    const std::vector<std::shared_ptr<ItemMsg>>& lines() const { return lines_; }

private:
    std::shared_ptr<rt::Sprite> column_;
    std::vector<std::shared_ptr<ItemMsg>> lines_;
};

} // namespace com::display::ui::box::comment
