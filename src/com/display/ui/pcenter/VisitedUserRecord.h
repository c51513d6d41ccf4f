#pragma once
// Another user's page as the visit answer gave it. The openers build it, the other user's centre
// keeps a stack of them (PageStackVO.keyArray) and shows the top one.
#include <memory>
#include <string>

#include "core/Object.h"
#include "core/Value.h"

namespace com::display::ui::pcenter {

class VisitedUserRecord : public rt::Object {
    RT_CLASS(VisitedUserRecord)
public:
    VisitedUserRecord();
    ~VisitedUserRecord() override;

    // Each field from the answer's field of the same name; Id from user.Id.
    static std::shared_ptr<VisitedUserRecord> fromAnswer(const rt::Value& answer);

    rt::Value UseCustomSkin;
    rt::Value PageTitle;
    rt::Value CustomSkinImg;
    // A number or its decimal text, as the server sent it.
    rt::Value Id;
    rt::Value followed;
    rt::Value user;
    rt::Value follow;
    rt::Value fan;
    rt::Value praised_num;
    rt::Value drawing_num;

    // Id as decimal text ("1002" for 1002 and for "1002").
    std::string idText() const;
    // A field of user, undefined without one.
    rt::Value userField(const std::string& name) const;
};

} // namespace com::display::ui::pcenter
