/*
 * Runs the feedback form, the two lists under it and the reward animation. Two flows meet here:
 * the manager's "data" event fills both panels, and a submitted question goes out through its own
 * loader, whose accepted answer clears the lines and requests the lists again. submitLoader_
 * doubles as the sending flag, so each way a send can end passes through endSubmit. A reward runs
 * in a chain: clip, last frame, label rising in, label fading out, removal. release stops the
 * send, the clip and the tween before it drops the parts they use.
 */
#include "view/fankui/FanKuiComponent.h"

#include <algorithm>
#include <cmath>

#include "common/AllTemplete.h"
#include "common/TempleteEvent.h"
#include "display/FocusEvent.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "display/TextFieldType.h"
#include "engine/media/SoundPlayer.h"
#include "media/Sound.h"
#include "net/Events.h"
#include "templete/ModuleRequest.h"
#include "time/Timer.h"
#include "tween/Tween.h"
#include "ui/Skins.h"
#include "view/about/AboutComponent.h"
#include "view/ModuleText.h"

namespace view::fankui {

RT_DEFINE_CLASS(FanKuiComponent, "view.fankui::FanKuiComponent", common::BaseSprite)

namespace {

const std::shared_ptr<templete::FamKuiTemplete>& manager() { return common::AllTemplete::instance()->famkuiDataMgr; }

// Cuts blanks, tabs and line breaks from both ends. A text of nothing else gives an empty string;
// that test comes first because the length below is worked out from a found position.
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Gives an empty sprite when the symbol is missing or is no container, so callers can place the
// part without a null test. Its named children are then not found, which callers do have to test.
std::shared_ptr<rt::DisplayObjectContainer> skinPart(const std::string& symbol) {
    auto made = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create(symbol));
    return made ? made : std::make_shared<rt::Sprite>();
}

// " [2015-3-7]" for a time, nothing for none.
std::string dated(double seconds) {
    // Zero and non-finite values both count as no time, so transDate gets only finite, non-zero
    // seconds.
    if (seconds == 0 || !std::isfinite(seconds)) return {};
    return " [" + common::AllTemplete::instance()->transDate(seconds) + "]";
}

} // namespace

FanKuiComponent::FanKuiComponent() = default;
FanKuiComponent::~FanKuiComponent() {
    // Covers a page destroyed without release; after release the id is already 0.
    if (submitTimeout_) rt::clearTimeout(submitTimeout_);
}

void FanKuiComponent::createChildren() {
    draggableContainer =
        std::make_shared<common::DraggableVerticalContainerExtends>(space, 0xFFFFFF, true, 0, space, 10, 10);
    draggableContainer->pageListeners(true);
    draggableContainer->setY(AREA_Y);
    draggableContainer->setWidth(AREA_WIDTH);
    draggableContainer->setHeight(AREA_HEIGHT);
    addChild(draggableContainer);

    const bool chinese = templete::ModuleRequest::languageCode() == "scn";
    fanKui = skinPart(chinese ? "mcFanKuiUI" : "mcFanKuiUIEn");
    inputTip = chinese ? HINT_CN : HINT_EN;
    fanKui->setX(FORM_X);
    // Either lookup may give null. Without the input the page still shows its lists, and
    // doPostFankui returns at once.
    txt_Tijiao = std::dynamic_pointer_cast<rt::TextField>(fanKui->getChildByName("txt_Tijiao"));
    btn_Tijiao = fanKui->getChildByName("btn_Tijiao");
    // The button is the tap's target, whatever part of it is under the finger.
    if (auto b = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(btn_Tijiao)) b->setMouseChildren(false);
    if (txt_Tijiao) {
        txt_Tijiao->setType(rt::TextFieldType::INPUT);
        txt_Tijiao->setMultiline(true);
        txt_Tijiao->setWordWrap(true);
        txt_Tijiao->addEventListener(rt::FocusEvent::FOCUS_IN, rt::Listener(this, &FanKuiComponent::onFocusIn));
        txt_Tijiao->addEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &FanKuiComponent::onFocusOut));
        // The hint is the field's real text, not an overlay. That is why focusing has to clear it
        // and sending has to compare against it.
        txt_Tijiao->setText(inputTip);
    }
    draggableContainer->addChild(fanKui);

    qaa = skinPart("QAAPanelUI");
    qaa->setX(PANEL_X);
    draggableContainer->addChild(qaa);
    faq = skinPart("FAQPanelUI");
    faq->setX(PANEL_X);
    draggableContainer->addChild(faq);
    resizedraggableContainer();

    // The listener goes on before the request, and after the panels exist, because onLists ignores
    // events while qaa is null.
    manager()->addEventListener(manager()->EVTcomplete, rt::Listener(this, &FanKuiComponent::onLists));
    startRequestfankui();
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &FanKuiComponent::onTap));
}

void FanKuiComponent::startRequestfankui() {
    manager()->requestFanKuiData(view::about::AboutComponent::APP_ID, templete::ModuleRequest::languageCode());
}

void FanKuiComponent::resizedraggableContainer() {
    if (draggableContainer) draggableContainer->refreshView(false);
}

// ---- the input's hint ---------------------------------------------------------------------------

void FanKuiComponent::onFocusIn(rt::Event&) {
    // A typed text stays as it is; only the hint is taken away.
    if (txt_Tijiao && trimmed(txt_Tijiao->text()) == inputTip) txt_Tijiao->setText("");
}

void FanKuiComponent::onFocusOut(rt::Event&) {
    if (txt_Tijiao && trimmed(txt_Tijiao->text()).empty()) txt_Tijiao->setText(inputTip);
}

void FanKuiComponent::onTap(rt::Event& event) {
    auto target = event.targetAs<rt::DisplayObject>();
    if (!target) return;
    auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(target);
    if (interactive && !std::dynamic_pointer_cast<rt::TextField>(target) && stage()) {
        // The input loses the focus first, so a blank input shows the hint before the send.
        stage()->setFocus(std::static_pointer_cast<rt::InteractiveObject>(shared_from_this()));
    }
    // Reached for any tapped object, but only the button's name sends. Its children were closed to
    // the mouse in createChildren, so the target carries that name.
    if (target->name() == "btn_Tijiao") doPostFankui();
}

// ---- sending ------------------------------------------------------------------------------------

void FanKuiComponent::doPostFankui() {
    // One question at a time: a second tap is dropped while submitLoader_ is set.
    if (!txt_Tijiao || sending()) return;
    std::string question = txt_Tijiao->text();
    // An untouched hint and a text of blanks are not questions. The text itself is sent with its
    // outer blanks.
    if (question.empty() || question == inputTip || trimmed(question).empty()) return;
    // The field keeps its line breaks as CR; the service gets them as typed.
    std::replace(question.begin(), question.end(), '\r', '\n');
    const std::string url = templete::ModuleRequest::url(
        "app_feedback.php", "submit",
        {{"app_id", std::to_string(view::about::AboutComponent::APP_ID)},
         {"app_lang", templete::ModuleRequest::languageCode()},
         {"sys_ver", templete::ModuleRequest::system()},
         {"device_info", templete::ModuleRequest::runtimeVersion()},
         {"app_ver", "1"},
         {"question", question}});
    submitLoader_ = std::make_shared<rt::URLLoader>();
    submitLoader_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &FanKuiComponent::onSubmitted));
    submitLoader_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &FanKuiComponent::onSubmitFailed));
    submitLoader_->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR,
                                    rt::Listener(this, &FanKuiComponent::onSubmitFailed));
    // The timer's closure holds a bare this, so it must ask the weak pointer first and touch
    // members only if the page still lives.
    std::weak_ptr<rt::Object> self = weak_from_this();
    // Armed before load, so a failure reported during load already finds the id and clears the
    // timer.
    submitTimeout_ = rt::setTimeout(
        [self, this] {
            if (self.expired()) return;
            // This timer has just fired; zeroing its id first keeps endSubmit from clearing it.
            submitTimeout_ = 0;
            endSubmit();
        },
        SUBMIT_TIMEOUT_MS);
    submitLoader_->load(rt::URLRequest(url));
}

// The common end of a send, for an answer, a failure, the time-out and release alike. It may be
// called with nothing running. Once submitLoader_ is null, sending() is false and the button works
// again.
void FanKuiComponent::endSubmit() {
    if (submitTimeout_) rt::clearTimeout(submitTimeout_);
    submitTimeout_ = 0;
    if (!submitLoader_) return;
    // Kept until this call returns: it may be the one dispatching.
    auto loader = std::move(submitLoader_);
    submitLoader_ = nullptr;
    // A loader still at work, as after the time-out or on release, is closed so that it does not
    // go on loading for nobody.
    if (loader->loading()) loader->close();
    // The local pointer ends with this function, which may still be inside the loader's own
    // dispatch. The copy in the empty closure keeps the loader alive until the timer has run.
    rt::setTimeout([loader] {}, 0);
}

void FanKuiComponent::onSubmitFailed(rt::Event&) { endSubmit(); }

void FanKuiComponent::onSubmitted(rt::Event&) {
    if (!submitLoader_) return;
    // The text has to be read before endSubmit, which lets go of the loader.
    const rt::Value answer = templete::ModuleRequest::accepted(submitLoader_->text());
    endSubmit();
    // A refused or unreadable answer leaves the question in the input, so the user can send it
    // again.
    if (answer.isUndefined() || answer["ok"].toNumber() != 1 || !txt_Tijiao) return;
    txt_Tijiao->setText("");
    // fillPanel appends, so without this the reloaded lists would stand below the old ones.
    clearLines();
    startRequestfankui();
    const double reward = answer["gold_reward"].toNumber();
    // A zero or non-finite number means no reward, and the coin clip stays away.
    if (std::isfinite(reward) && reward != 0) {
        curJinbiNum = reward;
        playReward();
    }
}

// ---- the lists ----------------------------------------------------------------------------------

void FanKuiComponent::onLists(rt::Event& event) {
    auto* e = dynamic_cast<common::TempleteEvent*>(&event);
    // The event is shared by what the manager loads; only a completetype that starts with "data"
    // refills the panels.
    if (!e || e->completetype.rfind("data", 0) != 0 || !qaa) return;
    fillPanel(true);
    fillPanel(false);
}

// Writes one whole list into its panel, behind whatever lines are there. The flag picks the source
// and the panel together, so the two cannot be mixed up.
void FanKuiComponent::fillPanel(bool questions) {
    const auto& list = questions ? manager()->getQAAs() : manager()->getFAQs();
    auto add = [&](const std::string& q, const std::string& a) {
        questions ? addContentForQAA(q, a) : addContentForFQA(q, a);
    };
    if (list.empty()) {
        // The question is a blank and not empty, because addContent ignores an empty one. The
        // empty answer adds no second line.
        add(" ", "");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const model::FamKuiVO& r = *list[i];
        // The first record with question "Why?", no times, replier "Staff" and reply "Because"
        // gives "1,Why?" and "Staff:Because". Without a replier the second text starts with a
        // blank, so it is never empty and an unanswered question still gets its answer line.
        add(std::to_string(i + 1) + "," + r.Question + dated(r.QuestionTime),
            (r.Replier.empty() ? std::string(" ") : r.Replier + ":") + r.Reply + dated(r.ReplyTime));
    }
}

void FanKuiComponent::addContentForQAA(const std::string& question, const std::string& answer) {
    addContent(qaa.get(), qaaContentA, question, answer);
}

void FanKuiComponent::addContentForFQA(const std::string& question, const std::string& answer) {
    addContent(faq.get(), fqaContentA, question, answer);
}

// Stacks the question and then the answer at the bottom of the panel and records both fields in
// lines, so clearLines can find them later. An empty question adds nothing, not even its answer.
void FanKuiComponent::addContent(rt::DisplayObjectContainer* panel, std::vector<std::shared_ptr<rt::TextField>>& lines,
                                 const std::string& question, const std::string& answer) {
    if (question.empty() || !panel) return;
    auto place = [&](const std::string& text, std::uint32_t color) {
        auto line = ModuleText::make(LINE_WIDTH, color, text);
        // Measured before the new line is added, or the line would count towards its own position.
        // With content that ends at 120, skin artwork included, the line starts at 120; a panel
        // without any extent starts it at 0.
        const rt::Rectangle r = panel->getBounds(panel);
        line->setX(LINE_X);
        line->setY(r.width <= 0 && r.height <= 0 ? 0 : r.bottom());
        panel->addChild(line);
        lines.push_back(line);
    };
    place(question, QUESTION_COLOR);
    if (!answer.empty()) place(answer, ANSWER_COLOR);
    resizedraggableContainer();
}

void FanKuiComponent::clearLines() {
    for (auto* lines : {&qaaContentA, &fqaContentA}) {
        // Goes through the recorded fields rather than emptying the panels, because the panels
        // also hold the skin's own children, which must stay.
        for (auto& line : *lines)
            if (auto p = line->parent()) p->removeChild(line);
        lines->clear();
    }
    resizedraggableContainer();
}

// ---- the reward ---------------------------------------------------------------------------------

void FanKuiComponent::playReward() {
    if (!jinbiStart) {
        // Created at the first reward and kept for later ones; a missing symbol is replaced by an
        // empty clip.
        jinbiStart = std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("gold_mc"));
        if (!jinbiStart) jinbiStart = std::make_shared<rt::MovieClip>();
    }
    jinbiStart->addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FanKuiComponent::onJinbiFrame));
    // Centred on a 2048 by 1536 area and then raised by 100: a clip of 400 by 400 goes to x = 824,
    // y = 468.
    jinbiStart->setX((2048 - jinbiStart->width()) / 2);
    jinbiStart->setY((1536 - jinbiStart->height()) / 2 - 100);
    addChild(jinbiStart);
    jinbiStart->gotoAndPlay(1);
    if (auto sound = rt::Sound::fromLibrary("sdJinbi")) engine::media::SoundPlayer::instance()->anplayformOut(sound);
}

void FanKuiComponent::onJinbiFrame(rt::Event&) {
    // Checked on every frame until the clip reaches its last one. The clip stops there and stays
    // visible behind the amount until labelGone.
    if (!jinbiStart || jinbiStart->currentFrame() < jinbiStart->totalFrames()) return;
    jinbiStart->stop();
    // Without this the last frame would call showAmount again and again.
    jinbiStart->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FanKuiComponent::onJinbiFrame));
    showAmount();
}

void FanKuiComponent::showAmount() {
    if (curJinbiNum == 0) return;
    auto label = skinPart("sprJinBiPanel2");
    if (auto amount = std::dynamic_pointer_cast<rt::TextField>(label->getChildByName("txt_jinbinum")))
        amount->setText("+" + rt::numberToString(curJinbiNum));
    // An earlier label may still be moving; its tween must not go on to call labelShown or
    // labelGone for the new label.
    if (label_) rt::tween::Tween::killTweensOf(label_);
    label_ = label;
    label->setX(1024);
    label->setY(562);
    label->setAlpha(0);
    addChild(label);
    // First half of the movement: up from 562 to 512 while fading in. labelShown then goes on to
    // 462 while fading out, so the amount shows for 2.4 seconds in all.
    rt::tween::Tween::to(label, LABEL_SECONDS, {{"y", 512}, {"alpha", 1}},
                         {.onComplete = [this] { labelShown(); }, .owner = rt::tween::Life(this)});
}

void FanKuiComponent::labelShown() {
    if (!label_) return;
    rt::tween::Tween::to(label_, LABEL_SECONDS, {{"y", 462}, {"alpha", 0}},
                         {.onComplete = [this] { labelGone(); }, .owner = rt::tween::Life(this)});
}

void FanKuiComponent::labelGone() {
    if (label_ && label_->parent()) label_->parent()->removeChild(label_);
    label_ = nullptr;
    // The clip goes only if it rests on its last frame. A new reward may have restarted it
    // meanwhile, and then it has to play on.
    if (jinbiStart && jinbiStart->parent() && jinbiStart->currentFrame() == jinbiStart->totalFrames()) {
        jinbiStart->stop();
        jinbiStart->parent()->removeChild(jinbiStart);
    }
}

// ---- release ------------------------------------------------------------------------------------

void FanKuiComponent::release() {
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &FanKuiComponent::onTap));
    manager()->removeEventListener(manager()->EVTcomplete, rt::Listener(this, &FanKuiComponent::onLists));
    // Ends a send still under way, so neither its answer nor its time-out reaches a page already
    // taken apart.
    endSubmit();
    if (draggableContainer) {
        draggableContainer->pageListeners(false);
        if (draggableContainer->parent()) removeChild(draggableContainer);
        if (fanKui && fanKui->parent()) draggableContainer->removeChild(fanKui);
        if (txt_Tijiao) {
            // The input's own listeners have to go while txt_Tijiao still points to it.
            txt_Tijiao->removeEventListener(rt::FocusEvent::FOCUS_IN, rt::Listener(this, &FanKuiComponent::onFocusIn));
            txt_Tijiao->removeEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &FanKuiComponent::onFocusOut));
        }
        clearLines();
        if (qaa && qaa->parent()) draggableContainer->removeChild(qaa);
        if (faq && faq->parent()) draggableContainer->removeChild(faq);
    }
    if (jinbiStart) {
        jinbiStart->stop();
        jinbiStart->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FanKuiComponent::onJinbiFrame));
    }
    // The tween's callbacks use this page, so it is stopped before the label is dropped.
    if (label_) rt::tween::Tween::killTweensOf(label_);
    label_ = nullptr;
    jinbiStart = nullptr;
    fanKui = nullptr;
    txt_Tijiao = nullptr;
    btn_Tijiao = nullptr;
    qaa = nullptr;
    faq = nullptr;
    draggableContainer = nullptr;
    BaseSprite::release();
}

} // namespace view::fankui
