/*
 * Fills a row's fields from one comment record and keeps its lines in a column. The calls to fill
 * and addLine can come in either order, but stackLines has to follow the last addLine and the last
 * finished picture, because it reads each line's height as it stands.
 */
#include "com/display/ui/box/comment/MessageRow.h"

#include "com/util/TimeUtil.h"

namespace com::display::ui::box::comment {

RT_DEFINE_CLASS(MessageRow, "com.display.ui.box.comment::MessageRow", rt::ui::BaseBuilder)

namespace {
std::string textOf(const rt::Value& v) { return v.isNullish() ? std::string() : v.toString(); }
} // namespace

MessageRow::MessageRow(const rt::ui::Skin& skin) : BaseBuilder(skin), column_(std::make_shared<rt::Sprite>()) {
    bind({{"_name", _name}, {"_data", _data}, {"_head", _head}, {"_btn", _btn}});
    column_->setX(COLUMN_X);
    column_->setY(COLUMN_Y);
    if (auto content = contentAs<rt::DisplayObjectContainer>())
        content->addChild(column_);
    else
        addChild(column_);
}

MessageRow::~MessageRow() = default;

void MessageRow::fill(const rt::Value& comment) {
    Id = comment["Id"].toInt();
    if (_name) _name->setText(textOf(comment["NickName"]));
    if (_data) _data->setText(util::TimeUtil::unix2ASDate(comment["AddTime"].toNumber()));
    // Only stored here; filling a row starts no download.
    avatar = textOf(comment["Avatar"]);
}

void MessageRow::addLine(const std::shared_ptr<ItemMsg>& line) {
    lines_.push_back(line);
    column_->addChild(line);
}

void MessageRow::stackLines() {
    double y = 0;
    for (auto& line : lines_) {
        line->setX(0);
        line->setY(y);
        y += line->height() + LINE_GAP;
    }
}

void MessageRow::cancelLines() {
    for (auto& line : lines_) line->cancel();
}

} // namespace com::display::ui::box::comment
