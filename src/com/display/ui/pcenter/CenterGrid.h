#pragma once
// What the four drawing grids of the centres share: one page of drawing records at a time from
// the handscroll list, laid out as grid cards three to a row in a scroll area of the host's layer,
// the next page on a pull past the end. Paging ends for good at the first answer that is not
// {"ok":1,"data":[...]} or a failed request; clean() closes the request, so no late answer lands.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/display/ui/cards/CollectCard.h"
#include "com/display/ui/pcenter/CenterPanel.h"
#include "com/display/ui/pcenter/PanelRequest.h"
#include "com/util/ContentScroll.h"
#include "core/Object.h"
#include "display/DisplayObjectContainer.h"
#include "net/URLVariables.h"

namespace com::display::ui::pcenter {

class CenterGrid : public rt::Object, public CenterPanel {
    RT_CLASS(CenterGrid)
public:
    using Card = std::shared_ptr<cards::CollectCard>;

    static constexpr double AREA_X = 456;
    static constexpr double AREA_Y = 208;
    static constexpr double AREA_W = 1534;
    static constexpr double AREA_H = 1218;
    static constexpr double COLUMN_X = 35.6;
    static constexpr double COLUMN_GAP = 46;
    static constexpr double ROW_GAP = 60.6;
    static constexpr double BLOCK_GAP = 60;
    static constexpr std::size_t PAGE_SIZE = 40;
    static constexpr int COLUMNS = 3;

    ~CenterGrid() override;

    std::shared_ptr<rt::DisplayObjectContainer> gameLayer;
    std::shared_ptr<util::ContentScroll> cs;
    int page_index = 1;
    bool isloadingSucceed = false;
    std::vector<Card> dir_arr;
    std::vector<std::vector<Card>> dir_arrPage;
    double lastY = 0;

    // Fills each card from the record of the same position.
    void loadImage(const rt::Array& records, const std::vector<Card>& cards);
    // The list answer as the request hands it over (public for measuring the layout).
    void onAnswer(const std::string& text);
    void clean() override;

    bool requesting() const { return loader_.running(); }
    std::size_t cardCount() const;

protected:
    explicit CenterGrid(const std::shared_ptr<rt::DisplayObjectContainer>& layer);
    // Builds the area and asks page 1; the members call it at the end of their construction.
    void start();
    // Stores the page number in the shared field and gives the member's list address.
    virtual std::string pageURL(int page) const = 0;
    // The other user's grids send visit_id; the own ones send no body.
    void visit(const rt::Value& userID);
    // Before the area goes (the uploads grid takes its overlays off).
    virtual void beforeClean() {}

private:
    void loadingList();
    void forCreateCard(const rt::Array& records);
    void onRefreshHandler(rt::Event& event);

    PanelRequest loader_;
    std::optional<rt::URLVariables> body_;
    bool cleaned_ = false;
};

} // namespace com::display::ui::pcenter
