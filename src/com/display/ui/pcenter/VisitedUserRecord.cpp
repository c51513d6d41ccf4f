/*
 * Turns the answer to a visit into a record of loose values and reads the user's id back as text.
 * fromAnswer fills the fields by name and gets Id through userField, which looks into the user
 * field just filled. idText gives one text form for an id that came as a number or as text.
 */
#include "com/display/ui/pcenter/VisitedUserRecord.h"

#include <cmath>

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(VisitedUserRecord, "com.display.ui.pcenter::VisitedUserRecord", rt::Object)

VisitedUserRecord::VisitedUserRecord() = default;
VisitedUserRecord::~VisitedUserRecord() = default;

std::shared_ptr<VisitedUserRecord> VisitedUserRecord::fromAnswer(const rt::Value& answer) {
    auto r = std::make_shared<VisitedUserRecord>();
    // An answer that is not a record still gives an object, with its fields as constructed, never
    // null.
    if (!answer.isRecord()) return r;
    const rt::Record a = answer.asRecord();
    r->UseCustomSkin = a.get("UseCustomSkin");
    r->PageTitle = a.get("PageTitle");
    r->CustomSkinImg = a.get("CustomSkinImg");
    r->followed = a.get("followed");
    r->user = a.get("user");
    r->follow = a.get("follow");
    r->fan = a.get("fan");
    r->praised_num = a.get("praised_num");
    r->drawing_num = a.get("drawing_num");
    // Has to follow the line that sets user, since userField reads it.
    r->Id = r->userField("Id");
    return r;
}

rt::Value VisitedUserRecord::userField(const std::string& name) const {
    return user.isRecord() ? user.asRecord().get(name) : rt::Value();
}

std::string VisitedUserRecord::idText() const {
    if (Id.isNumber()) {
        const double n = Id.asNumber();
        // Whole numbers go through long long, so 1002.0 gives "1002" without a decimal part; a
        // fraction or a non-finite number falls through to toString.
        if (std::isfinite(n) && n == std::floor(n)) return std::to_string(static_cast<long long>(n));
    }
    return Id.isNullish() ? std::string() : Id.toString();
}

} // namespace com::display::ui::pcenter
