#pragma once
// A question with its answer; times in seconds since 1970, 0 for none; an empty Replier: no name.
#include <limits>
#include <string>

#include "common/BaseData.h"

namespace model {

class FamKuiVO : public common::Record<FamKuiVO> {
public:
    std::string Question;
    double QuestionTime = std::numeric_limits<double>::quiet_NaN();
    std::string Reply;
    double ReplyTime = std::numeric_limits<double>::quiet_NaN();
    std::string Replier;

    static constexpr Field FIELDS[] = {
        {"Question", &FamKuiVO::Question},
        {"QuestionTime", &FamKuiVO::QuestionTime},
        {"Reply", &FamKuiVO::Reply},
        {"ReplyTime", &FamKuiVO::ReplyTime},
        {"Replier", &FamKuiVO::Replier},
    };
};

} // namespace model
