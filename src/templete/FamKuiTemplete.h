#pragma once
// The feedback page's lists: the user's questions with their answers, and the frequent questions.
// Never cached: every request empties both lists and loads again.
//
// Request: app_feedback.php?act=query with app_id, app_lang, sys_ver (the system's and the
// runtime's texts). Answer read: ok, questions, faqs.
#include <memory>
#include <string>
#include <vector>

#include "common/BaseTemplete.h"
#include "model/FamKuiVO.h"
#include "templete/QueueLoader.h"

namespace templete {

class FamKuiTemplete : public common::BaseTemplete {
    RT_CLASS(FamKuiTemplete)
public:
    static constexpr const char* DATA = "data_fankuidata";
    using List = std::vector<std::shared_ptr<model::FamKuiVO>>;

    QueueLoader ql;

    FamKuiTemplete();
    ~FamKuiTemplete() override;

    // False while a request is still loading.
    bool requestFanKuiData(int appid = 201, const std::string& language = "scn");
    const List& getQAAs() const { return qaaA_; }
    const List& getFAQs() const { return faqA_; }

    void childError(const std::shared_ptr<QueueItem>& item) override;
    void childProgress(const std::shared_ptr<QueueItem>& item) override;
    void childComplete(const std::shared_ptr<QueueItem>& item) override;

private:
    List qaaA_;
    List faqA_;
};

} // namespace templete
