#pragma once
// The feedback page: a form that sends the user's question, and below it the questions with their
// answers and the frequent questions, all in one scrolling area. A question that earns gold plays
// the coin clip and its sound and shows the amount.
//
// Skin symbols: mcFanKuiUI (Chinese) or mcFanKuiUIEn with txt_Tijiao (the input) and btn_Tijiao
// (the submit button); QAAPanelUI, FAQPanelUI (the two list panels); gold_mc (the coin clip);
// sprJinBiPanel2 with txt_jinbinum (the amount); the sound sdJinbi.
// Data: famkuiDataMgr of AllTemplete (the lists, loaded at every build and after every accepted
// question). Server request: app_feedback.php?act=submit with app_id, app_lang, sys_ver (the
// system's text), device_info (the runtime's version), app_ver 1 and question.
#include <memory>
#include <string>
#include <vector>

#include "common/BaseSprite.h"
#include "common/DraggableVerticalContainerExtends.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "net/URLLoader.h"

namespace view::fankui {

class FanKuiComponent : public common::BaseSprite {
    RT_CLASS(FanKuiComponent)
public:
    static constexpr const char* HINT_CN = "请输入您的建议或问题,我们会尽快回复您";
    static constexpr const char* HINT_EN = "Please input your Suggestions and questions,we will get back to you";
    static constexpr double AREA_Y = 215, AREA_WIDTH = 1888, AREA_HEIGHT = 1232;
    static constexpr double FORM_X = 540, PANEL_X = 370;
    // Entry lines: where they start in a panel and how wide they wrap.
    static constexpr double LINE_X = 40, LINE_WIDTH = 1380;
    static constexpr std::uint32_t QUESTION_COLOR = 0x000000, ANSWER_COLOR = 0xEA6200;
    // A send with no answer by then counts as failed, and the button works again.
    static constexpr double SUBMIT_TIMEOUT_MS = 10000;
    static constexpr double LABEL_SECONDS = 1.2;

    std::shared_ptr<common::DraggableVerticalContainerExtends> draggableContainer;
    double space = 20;
    std::shared_ptr<rt::DisplayObjectContainer> fanKui;
    std::shared_ptr<rt::TextField> txt_Tijiao;
    std::shared_ptr<rt::DisplayObject> btn_Tijiao;
    std::shared_ptr<rt::DisplayObjectContainer> qaa;
    std::shared_ptr<rt::DisplayObjectContainer> faq;
    std::string inputTip;
    std::vector<std::shared_ptr<rt::TextField>> qaaContentA;
    std::vector<std::shared_ptr<rt::TextField>> fqaContentA;
    std::shared_ptr<rt::MovieClip> jinbiStart;
    double curJinbiNum = 0;

    FanKuiComponent();
    ~FanKuiComponent() override;

    void createChildren() override;
    void startRequestfankui();
    void doPostFankui();
    void resizedraggableContainer();
    void addContentForQAA(const std::string& question = {}, const std::string& answer = {});
    void addContentForFQA(const std::string& question = {}, const std::string& answer = {});
    void release() override;

    // A question is on its way (the button does nothing until its answer, a failure or the time-out).
    bool sending() const { return submitLoader_ != nullptr; }
    // The reward label while it shows.
    const std::shared_ptr<rt::DisplayObject>& rewardLabel() const { return label_; }

private:
    void onFocusIn(rt::Event& event);
    void onFocusOut(rt::Event& event);
    void onTap(rt::Event& event);
    void onLists(rt::Event& event);
    void onSubmitted(rt::Event& event);
    void onSubmitFailed(rt::Event& event);
    void endSubmit();
    void fillPanel(bool questions);
    void addContent(rt::DisplayObjectContainer* panel, std::vector<std::shared_ptr<rt::TextField>>& lines,
                    const std::string& question, const std::string& answer);
    void clearLines();
    void playReward();
    void onJinbiFrame(rt::Event& event);
    void showAmount();
    void labelShown();
    void labelGone();

    std::shared_ptr<rt::URLLoader> submitLoader_;
    unsigned submitTimeout_ = 0;
    std::shared_ptr<rt::DisplayObject> label_;
};

} // namespace view::fankui
