/*
 * Builds one display tree under a root sprite and lets its listeners change that tree in place.
 * The constructor adds the pieces from back to front, and three click listeners pass their result
 * to a shared closure that updates the status line and the log. Those listeners and the per-frame
 * turn reach the shared objects through a plain pointer to Parts, so they must not run once the
 * scene is gone. The destructor takes the root off the stage if the stage still lives.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>

#include "core/Log.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/TextField.h"
#include "display/TextFormat.h"

namespace app {

namespace {

// The ball and the stripes pick from this table with a literal "% 5", and the card row counts to
// 5, so a change in its length has to be carried to all three.
const std::uint32_t kCardColours[] = {0xE85D75, 0xF2A541, 0x4FB286, 0x3C91E6, 0x9B5DE5};

// The card is drawn around its own origin, so turning and scaling it on a tap happens about its
// middle. A card of 120 x 150 runs from -60 to 60 and from -75 to 75, and its x and y place the
// centre.
std::shared_ptr<rt::Sprite> roundedCard(double w, double h, std::uint32_t colour) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().lineStyle(3, 0xFFFFFF, 0.9);
    s->graphics().beginFill(colour);
    s->graphics().drawRoundRect(-w / 2, -h / 2, w, h, 28, 28);
    s->graphics().endFill();
    s->setButtonMode(true);
    return s;
}

rt::TextFormat textFormat(double size, std::uint32_t colour) { return rt::TextFormat("微软雅黑", size, colour); }

// Labels take no mouse events, so a number laid over a card does not become the target of a tap
// meant for the card.
std::shared_ptr<rt::TextField> label(const std::string& text, double size, std::uint32_t colour) {
    auto t = std::make_shared<rt::TextField>();
    t->setDefaultTextFormat(textFormat(size, colour));
    t->setAutoSize(rt::TextFieldAutoSize::LEFT);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setText(text);
    return t;
}

// A clip of twelve frames: a ball bouncing and changing colour.
std::shared_ptr<rt::MovieClip> bouncingBall() {
    std::vector<rt::MovieClip::Frame> frames;
    for (int i = 0; i < 12; ++i) {
        auto ball = std::make_shared<rt::Shape>();
        // The height follows half a sine wave, negative because y grows downwards: frame 0 gives
        // 0, frame 3 about -64, frame 6 the top at -90, frame 11 about -23. The wave would touch
        // the ground again at i = 12, which is frame 0 of the next round, so the ground frame is
        // not shown twice.
        double y = -std::abs(std::sin(i * M_PI / 12.0)) * 90;
        ball->graphics().beginFill(kCardColours[i % 5]);
        ball->graphics().drawCircle(0, y, 26);
        ball->graphics().endFill();
        // The shadow keeps its place at y 22 to 34 while the ball moves; on frame 0 the ball's
        // lower edge, at 26, overlaps it.
        ball->graphics().beginFill(0x000000, 0.15);
        ball->graphics().drawEllipse(-30, 22, 60, 12);
        ball->graphics().endFill();
        rt::MovieClip::Frame f;
        f.children.push_back(ball);
        if (i == 0) f.label = "start";
        frames.push_back(std::move(f));
    }
    auto clip = std::make_shared<rt::MovieClip>(std::move(frames));
    clip->setButtonMode(true);
    return clip;
}

} // namespace

// What the listeners need after the constructor has returned. The stage is held weakly, so the
// scene does not keep it alive.
struct DemoScene::Parts {
    std::weak_ptr<rt::Stage> stage;
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> group = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::TextField> status;
    std::shared_ptr<rt::MovieClip> clip;
    int stripeShift = 0;
};

DemoScene::DemoScene(const std::shared_ptr<rt::Stage>& stage) : parts_(std::make_unique<Parts>()) {
    auto& p = *parts_;
    p.stage = stage;
    stage->setColor(0xFFF7E8);
    stage->addChild(p.root);
    // Listeners capture this plain pointer. The objects that own the listeners are themselves
    // owned through Parts, so a shared pointer here would close a cycle and nothing in it would be
    // freed.
    auto* parts = parts_.get();

    auto title = label("画卷接力 · 平台演示", 40, 0x333333);
    title->setX(40);
    title->setY(24);
    p.root->addChild(title);

    auto intro = std::make_shared<rt::TextField>();
    intro->setDefaultTextFormat(textFormat(22, 0x555555));
    intro->setWordWrap(true);
    intro->setMultiline(true);
    intro->setWidth(420);
    intro->setHeight(120);
    intro->setX(40);
    intro->setY(90);
    intro->setText("欢迎！这里的每样东西都可以点：卡片会转动，小球会停下或继续，圆里的条纹会换颜色。下面的输入框可以打字。");
    p.root->addChild(intro);

    p.status = label("还没有点任何东西", 24, 0xC0392B);
    p.status->setX(40);
    p.status->setY(220);
    p.root->addChild(p.status);

    // Each click listener copies this closure, since the local one ends with the constructor.
    auto report = [parts](const std::string& what) {
        parts->status->setText("你点了：" + what);
        rt::log::info("demo: tapped " + what);
    };

    // A sprite tree: a row of cards, each with a number label.
    auto row = std::make_shared<rt::Sprite>();
    row->setName("cards");
    // Card centres lie 140 apart from x = 110. With a width of 120 the first card starts at 50,
    // the gaps are 20 and the fifth card ends at 730.
    row->setX(40 + 70);
    row->setY(340);
    p.root->addChild(row);
    for (int i = 0; i < 5; ++i) {
        auto card = roundedCard(120, 150, kCardColours[i]);
        card->setName("card" + std::to_string(i + 1));
        card->setX(i * 140);
        auto number = label(std::to_string(i + 1), 48, 0xFFFFFF);
        number->setX(-14);
        number->setY(-34);
        card->addChild(number);
        row->addChild(card);
        // The card owns its listener, so a shared pointer captured there would keep the card alive
        // for good.
        std::weak_ptr<rt::Sprite> weakCard = card;
        card->addEventListener(rt::MouseEvent::CLICK, [weakCard, report](rt::Event&) {
            auto c = weakCard.lock();
            if (!c) return;
            c->setRotation(c->rotation() + 15);
            // The size toggles: a tap at scale 1 gives 1.15, the next one gives 1 again. The y
            // scale copies the x scale just set, so x must be set first.
            c->setScaleX(c->scaleX() > 1 ? 1 : 1.15);
            c->setScaleY(c->scaleX());
            // Drops the four letters of "card", so "card3" is reported with "3"; another name
            // prefix needs another offset here.
            report("卡片" + c->name().substr(4));
        });
    }

    // A clip that plays; a tap stops or restarts it.
    p.clip = bouncingBall();
    p.clip->setName("ball");
    p.clip->setX(880);
    p.clip->setY(380);
    p.root->addChild(p.clip);
    p.clip->addEventListener(rt::MouseEvent::CLICK, [parts, report](rt::Event&) {
        if (parts->clip->isPlaying()) parts->clip->stop();
        else parts->clip->play();
        // The state is read again after the switch, so the message tells what the clip does now.
        report(parts->clip->isPlaying() ? "小球（继续）" : "小球（停下）");
    });

    // An input field.
    auto inputLabel = label("写点什么：", 24, 0x333333);
    inputLabel->setX(40);
    inputLabel->setY(470);
    p.root->addChild(inputLabel);
    auto input = std::make_shared<rt::TextField>();
    input->setDefaultTextFormat(textFormat(26, 0x222222));
    input->setType(rt::TextFieldType::INPUT);
    input->setBorder(true);
    input->setBorderColor(0x999999);
    input->setBackground(true);
    input->setBackgroundColor(0xFFFFFF);
    input->setWidth(420);
    input->setHeight(40);
    input->setMaxChars(30);
    input->setX(40);
    input->setY(510);
    input->setName("input");
    p.root->addChild(input);

    // A masked, rotating group: stripes inside a circle.
    p.group->setName("stripes");
    p.group->setX(760);
    p.group->setY(150);
    p.root->addChild(p.group);
    auto stripes = std::make_shared<rt::Shape>();
    // Clears and redraws the same shape, so a tap recolours the stripes without touching the
    // display tree. The closure shares ownership of the shape and reads the shift at each call.
    auto drawStripes = [stripes, parts] {
        auto& g = stripes->graphics();
        g.clear();
        for (int i = -6; i < 6; ++i) {
            // Adding 6 keeps the index from going negative: with shift 0 the stripe at i = -6
            // takes colour 0, with shift 1 it takes colour 1, so each tap moves the colours along
            // by one stripe. The twelve stripes span -120 to 120, more than the mask's radius of
            // 90.
            g.beginFill(kCardColours[static_cast<std::size_t>((i + 6 + parts->stripeShift) % 5)]);
            g.drawRect(i * 20, -120, 20, 240);
            g.endFill();
        }
    };
    drawStripes();
    p.group->addChild(stripes);
    auto mask = std::make_shared<rt::Shape>();
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawCircle(0, 0, 90);
    mask->graphics().endFill();
    // The mask is a child of the group it masks and a circle about the group's origin, so the
    // outline stays still while the stripes turn inside it.
    p.group->addChild(mask);
    p.group->setMask(mask);
    p.group->setRotation(20);
    p.group->addEventListener(rt::MouseEvent::CLICK, [parts, drawStripes, report](rt::Event&) {
        ++parts->stripeShift;
        drawStripes();
        report("条纹圆");
    });
    // One degree a frame, a full turn in 360 frames, starting from the 20 degrees set above.
    p.group->addEventListener(rt::Event::ENTER_FRAME, [parts](rt::Event&) {
        parts->group->setRotation(parts->group->rotation() + 1);
    });
}

DemoScene::~DemoScene() {
    // The lock fails when the stage has gone first, and then there is nothing to detach from. The
    // parent check skips a root that has already been taken off.
    if (auto s = parts_->stage.lock()) {
        if (parts_->root->parentPtr()) s->removeChild(parts_->root);
    }
}

} // namespace app
