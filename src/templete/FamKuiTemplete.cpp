#include "templete/FamKuiTemplete.h"

#include "common/TempleteEvent.h"
#include "templete/ModuleRequest.h"

namespace templete {

RT_DEFINE_CLASS(FamKuiTemplete, "templete::FamKuiTemplete", common::BaseTemplete)

namespace {

// Both lists, or neither: an answer that lacks one is not read.
bool readLists(const rt::Value& answer, FamKuiTemplete::List& questions, FamKuiTemplete::List& faqs) {
    const rt::Value q = answer["questions"], f = answer["faqs"];
    if (!q.isArray() || !f.isArray()) return false;
    for (auto [from, into] : {std::pair{&q, &questions}, std::pair{&f, &faqs}})
        for (const rt::Value& entry : from->asArray())
            if (entry.isRecord()) into->push_back(std::make_shared<model::FamKuiVO>(model::FamKuiVO().setData(entry)));
    return true;
}

} // namespace

FamKuiTemplete::FamKuiTemplete() {
    ql.childFailfun = [this](const std::shared_ptr<QueueItem>& i) { childError(i); };
    ql.childProgressfun = [this](const std::shared_ptr<QueueItem>& i) { childProgress(i); };
    ql.childCompletefun = [this](const std::shared_ptr<QueueItem>& i) { childComplete(i); };
    ql.completefun = [this] { allComplete(); };
}

FamKuiTemplete::~FamKuiTemplete() = default;

bool FamKuiTemplete::requestFanKuiData(int appid, const std::string& language) {
    if (ql.currentLoading()) return false;
    qaaA_.clear();
    faqA_.clear();
    ql.addQueue(DATA, QueueType::TEXT,
                ModuleRequest::url("app_feedback.php", "query",
                                   {{"app_id", std::to_string(appid)},
                                    {"app_lang", language},
                                    {"sys_ver", ModuleRequest::systemAndRuntime()}}));
    ql.startload();
    return true;
}

void FamKuiTemplete::childError(const std::shared_ptr<QueueItem>& item) {
    send(EVTerror, item->name);
    item->dispose(true);
}

void FamKuiTemplete::childProgress(const std::shared_ptr<QueueItem>& item) {
    send(EVTprogress, item->name, int(item->progress));
}

void FamKuiTemplete::childComplete(const std::shared_ptr<QueueItem>& item) {
    std::string type;
    if (item->name == DATA) {
        const std::string text = std::move(item->text);
        item->dispose(true);
        const rt::Value answer = ModuleRequest::accepted(text);
        List questions, faqs;
        if (!answer.isUndefined() && readLists(answer, questions, faqs)) {
            qaaA_ = std::move(questions);
            faqA_ = std::move(faqs);
            type = DATA;
        }
    }
    send(EVTcomplete, type);
}

} // namespace templete
