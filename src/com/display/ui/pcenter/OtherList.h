#pragma once
// A people list of the centres: heads with nicknames, seven to a row, in pages of 42 added below
// each other as the user pulls past the end. Pictures load one at a time and are kept in the
// shared picture cache under Avatar + Id; a tap asks for that user's page and opens it.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/pcenter/CenterPanel.h"
#include "com/display/ui/pcenter/PanelRequest.h"
#include "com/util/ContentScroll.h"
#include "core/Value.h"
#include "display/Bitmap.h"
#include "display/Sprite.h"
#include "net/Loader.h"

namespace com::display::ui::pcenter {

class OtherList : public rt::Sprite, public CenterPanel {
    RT_CLASS(OtherList)
public:
    static constexpr int PAGE_SIZE = 42;
    static constexpr int ROW = 7;
    static constexpr double PITCH = 220;
    static constexpr double HEAD = 120;
    static constexpr double NAME_Y = 140;
    static constexpr double NAME_SIZE = 28;
    static constexpr double PAGE_STEP = 72;
    static constexpr double AREA_X = 486;
    static constexpr double AREA_Y = 208;
    static constexpr double AREA_W = 1534;
    static constexpr double AREA_H = 1218;
    static constexpr const char* BAD_HEAD = "部分用户头像不完整.请稍后再试";

    ~OtherList() override;

    // The list of the users followed (Attentions) or of the fans (Fans) on layer, given a copy of
    // people, which the host keeps; none when there is nobody.
    static std::shared_ptr<OtherList> of(const std::shared_ptr<rt::DisplayObjectContainer>& layer,
                                         const rt::Value& people, bool followed);

    // Takes the people (a copy the host made); an absent list counts as empty.
    void init(const rt::Value& people);
    void clean() override;

    std::shared_ptr<rt::DisplayObjectContainer> gameLayer;
    std::shared_ptr<util::ContentScroll> scroll;
    std::shared_ptr<rt::Sprite> content;
    std::vector<rt::Array> pages;
    int pageCount = 0;
    int currPage = 1;
    // The page layers laid out, in order.
    std::vector<std::shared_ptr<rt::Sprite>> layers;
    bool building() const { return building_; }
    bool visiting() const { return visit_.running(); }

    // A cell carries its person's Id.
    struct Cell : rt::Sprite {
        rt::Value id;
    };

protected:
    explicit OtherList(const std::shared_ptr<rt::DisplayObjectContainer>& layer);

private:
    void gotoFenye(int page);
    void next();
    void addCell(const rt::Value& person, const std::shared_ptr<rt::BitmapData>& pixels, bool cached);
    void paiban();
    void onRefreshHandler(rt::Event& event);
    void onCell(rt::Event& event);
    void onVisit(const std::string& text);
    void stopPicture();

    std::deque<rt::Value> queue_;
    rt::Value person_;
    std::vector<std::shared_ptr<Cell>> cells_;
    std::shared_ptr<rt::Loader> picture_;
    PanelRequest visit_;
    bool building_ = false;
    bool cleaned_ = false;
};

} // namespace com::display::ui::pcenter
