// SPDX-License-Identifier: MIT
// View and mediator bases: the interface scale, the composite button's drift rule, button
// mapping with the click first, view notices by exact class, the loading bar, and the
// standard popup and menu layouts.
#include <gtest/gtest.h>

#include "engine/Hover.h"

#include "base/Trace.h"
#include "shell/BaseMediator.h"
#include "shell/ProgressBar.h"
#include "shell/RootScene.h"
#include "shell/SpiderScreens.h"
#include "shell/ShellFixture.h"

namespace spider::shell::testing {
namespace {

// The expected scales fit the ratio of the stage diagonal to that of 960 x 640. For 1280 x 800
// that is 1509.4 / 1153.8 = 1.3083, while the width alone would give 1.3333 and the height alone
// 1.25.
TEST(BaseViewTest, DrawScaleIsFixedByTheFirstView) {
  struct Case {
    int w, h;
    double scale;
  };
  for (const Case& c : {Case{960, 640, 1}, Case{1920, 1280, 2}, Case{480, 320, 0.5}, Case{1280, 800, 1.3083}}) {
    ShellFixture f(c.w, c.h);
    Screen first(f.views);
    EXPECT_NEAR(first.drawScale(), c.scale, 1e-4) << c.w << "x" << c.h;
    // The stage doubles between the two views. The scale is kept in the ViewContext they share, so
    // the second view draws at the first one's scale while it lays itself out on the new size: for
    // 960 the popup width becomes 0.8 * 1920 = 1536.
    f.engine.onResize(c.w * 2, c.h * 2, 1);
    Screen second(f.views);
    EXPECT_NEAR(second.drawScale(), c.scale, 1e-4) << "computed once";
    EXPECT_EQ(second.stageWidth(), c.w * 2) << "the stage size is refreshed";
    EXPECT_EQ(f.views.popupDefaultWidth(), 0.8 * c.w * 2);
  }
}

TEST(BaseViewTest, BuildersScaleCentreAndFallBackForMissingArt) {
  ShellFixture f(1920, 1280);
  Screen view(f.views);
  TraceCapture log;
  auto image = view.gameImage("no_such_texture", true);  // the stand-in is 64 x 64
  EXPECT_EQ(image->scaleX(), 2);
  EXPECT_NEAR(image->x(), (1920 - 128) / 2.0, 1e-9);
  EXPECT_NEAR(image->y(), (1280 - 128) / 2.0, 1e-9);
  auto background = view.backgroundImage("no_such_background");
  EXPECT_EQ(background->width(), 1920);
  // A background covers the stage and needs no blending with what lies below it.
  EXPECT_EQ(background->blendMode(), engine::BlendMode::None);
  EXPECT_EQ(f.views.localizedName("title"), "title_en") << "nothing to fall back to: the wanted name";
  EXPECT_TRUE(log.contains("no_such_texture"));
}

// Drift is counted from the button's resting right edge, 100 + 64 = 164, and not from where the
// finger went down. The two close values, 49 and 51, pin the limit from both sides.
TEST(CompositeButtonTest, ADriftOf49TriggersAnd51DoesNot) {
  struct Case {
    double drift;
    bool triggers;
  };
  for (const Case& c : {Case{0, true}, Case{49, true}, Case{51, false}}) {
    ShellFixture f;
    Screen view(f.views);
    auto* button = f.root->add(view.compositeButton("fg", "bg"));  // 64 x 64 stand-ins
    button->setPosition(100, 100);
    int triggered = 0;
    button->addEventListener(engine::events::TRIGGERED, [&](engine::Event&) { ++triggered; });
    f.engine.onTouch(1, engine::TouchPhase::Began, 130, 130);
    EXPECT_TRUE(button->isDown());
    // At 0.9 the width is 57.6 and the left edge moves from 100 to 103.2, so 3.2 is lost on each
    // side. Scaling about the corner instead would leave the edge at 100.
    EXPECT_NEAR(button->getBounds(nullptr).width, 64 * 0.9, 1e-6) << "shrinks while down";
    EXPECT_NEAR(button->getBounds(nullptr).x, 100 + 0.05 * 64, 1e-6) << "about its centre";
    f.engine.onTouch(1, engine::TouchPhase::Moved, 164 + c.drift, 130);
    // The finger lifts where it last moved to, so the result depends on the drift alone. In each
    // case the button ends up released.
    f.engine.onTouch(1, engine::TouchPhase::Ended, 164 + c.drift, 130);
    EXPECT_EQ(triggered, c.triggers ? 1 : 0) << "drift " << c.drift;
    EXPECT_FALSE(button->isDown());
  }
}

TEST(CompositeButtonTest, GlowsWhileTheMouseIsOverIt) {
  ShellFixture f;
  Screen view(f.views);
  auto* button = f.root->add(view.compositeButton("fg", "bg"));  // 64 x 64 stand-ins
  button->setPosition(100, 100);
  // The glow is a child of the button that exists from the start and is merely hidden, so it can
  // be looked up before any hover.
  engine::DisplayObject* glow = button->findByName(engine::HoverGlow::NAME);
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(glow->visible());
  f.engine.onHover(130, 130);
  EXPECT_TRUE(glow->visible());
  // Showing the glow must not enlarge the bounds, since layout and other checks measure the button
  // by them.
  EXPECT_NEAR(button->getBounds(nullptr).width, 64, 1e-6) << "the same outline";
  f.engine.onHover(300, 300);
  EXPECT_FALSE(glow->visible());
}

TEST(CompositeButtonTest, DisabledShowsDimAndIgnoresTouches) {
  ShellFixture f;
  Screen view(f.views);
  auto* button = f.root->add(view.compositeButton("fg", "bg"));
  int triggered = 0;
  button->addEventListener(engine::events::TRIGGERED, [&](engine::Event&) { ++triggered; });
  button->setEnabled(false);
  EXPECT_EQ(button->alpha(), 0.5);
  // The button was given no position and sits at the origin, so this touch lands inside its 64 x
  // 64 area. The missing trigger is therefore due to setEnabled(false) and not to a miss.
  f.engine.onTouch(1, engine::TouchPhase::Began, 10, 10);
  f.engine.onTouch(1, engine::TouchPhase::Ended, 10, 10);
  EXPECT_EQ(triggered, 0);
}

// The using-declarations make these members public here, so a test can map and unmap without a
// concrete mediator.
class TestMediator : public BaseMediator {
 public:
  using BaseMediator::BaseMediator;
  using BaseMediator::mapButton;
  using BaseMediator::unmapAll;
};

TEST(BaseMediatorTest, ClickComesFirstAndEachViewKeepsItsMappings) {
  ShellFixture f;
  std::string order;
  // Writes into the same string as the button handlers, so the order of the click sound and the
  // action can be read from one text.
  struct OrderSound : CountingSound {
    std::string* order;
    void playClick() override { *order += "click "; }
  } sound;
  sound.order = &order;
  TestMediator mediator(f.engine.bus(), &sound);
  Screen a(f.views), b(f.views);
  auto* buttonA = a.add(a.compositeButton("fg", "bg"));
  auto* buttonB = b.add(b.compositeButton("fg", "bg"));
  // The last argument names the view that owns the mapping. It is compared by object and not by
  // class, as both views here are Screens.
  mediator.mapButton(buttonA, [&] { order += "a "; }, &a);
  mediator.mapButton(buttonB, [&] { order += "b "; }, &b);
  buttonA->dispatchEventWith(engine::events::TRIGGERED, true);
  EXPECT_EQ(order, "click a ");
  mediator.unmapAll(&a);  // a leaves while b, of the same class, stays
  // This trigger must add nothing, since the mapping of a is gone. The string grows only by b's
  // "click b ".
  buttonA->dispatchEventWith(engine::events::TRIGGERED, true);
  buttonB->dispatchEventWith(engine::events::TRIGGERED, true);
  EXPECT_EQ(order, "click a click b ");
  // Without an argument the mappings of all views are dropped.
  mediator.unmapAll();
  EXPECT_EQ(mediator.mappingCount(), 0u);
}

TEST(SingletonContainerTest, ViewNoticesGoToHandlersOfTheExactClass) {
  ShellFixture f;
  std::string seen;
  // The address of `seen` serves as the key of the owner. The four handlers are registered under
  // it, and one forget(&seen) removes them together.
  f.container->onViewAdded<Screen>(&seen, [&](Screen&) { seen += "+Screen "; });
  f.container->onViewRemoved<Screen>(&seen, [&](Screen&) { seen += "-Screen "; });
  // Screen derives from BaseView, yet this handler stays silent when a Screen is added.
  // OtherScreen has no handler of its own class and leaves no mark either.
  f.container->onViewAdded<BaseView>(&seen, [&](BaseView&) { seen += "+BaseView "; });
  f.container->onViewAdded<Popup>(&seen, [&](Popup&) { seen += "+Popup "; });
  auto* screen = f.root->add(f.make<Screen>());
  f.root->add(f.make<OtherScreen>());
  f.root->removeChild(screen);
  EXPECT_EQ(seen, "+Screen -Screen ");
  f.container->forget(&seen);
  f.root->add(f.make<Screen>());
  EXPECT_EQ(seen, "+Screen -Screen ");
}

// A handler registered once is reached by two roads: an event sent on the bus, and one that
// bubbles from a view up to the root. That is why the count is 2 after one of each.
TEST(SingletonContainerTest, RoutesBusAndRootEventsToHandlers) {
  ShellFixture f;
  int calls = 0;
  f.container->handle(&calls, GameEvent::UNDO_LAST_MOVE, [&](engine::Event&) { ++calls; });
  f.engine.bus().dispatchEventWith(GameEvent::UNDO_LAST_MOVE);
  // The second argument turns bubbling on. Without it the event would end at the child and never
  // get to the root.
  GameEvent bubbling(GameEvent::UNDO_LAST_MOVE, true);
  auto* child = f.root->add(f.make<Screen>());
  child->dispatchEvent(bubbling);
  EXPECT_EQ(calls, 2);
  f.container->forget(&calls);
  f.engine.bus().dispatchEventWith(GameEvent::UNDO_LAST_MOVE);
  EXPECT_EQ(calls, 2);
  // get throws for a class that has no instance, where find returns nullptr. Use find when the
  // instance may be absent.
  EXPECT_THROW(f.container->get<ProgressBar>(), std::logic_error);
}

TEST(ProgressBarTest, RatioClampsAndDrawsTheBar) {
  ShellFixture f;
  ProgressBar bar(f.engine, 175, 20);
  EXPECT_EQ(bar.bar()->scaleX(), 0) << "starts empty";
  // The bar keeps 4 pixels free on either side: 4 + 167 + 4 = 175.
  EXPECT_EQ(bar.bar()->x(), 4);
  EXPECT_EQ(bar.bar()->quadWidth(), 167);
  // The vertices have different greys, so the bar is drawn as a gradient and not in one flat
  // colour.
  EXPECT_EQ(bar.bar()->vertexColor(0), 0xEEEEEEu);
  EXPECT_EQ(bar.bar()->vertexColor(3), 0xAAAAAAu);
  // Values outside 0 to 1 are clamped: 1.7 becomes 1 and -2 becomes 0. The ratio is used directly
  // as the horizontal scale, so 0.5 draws half of the 167 pixels and an overshoot would leave the
  // frame.
  for (auto [in, out] : {std::pair{0.5, 0.5}, {1.7, 1.0}, {-2.0, 0.0}, {1.0, 1.0}}) {
    bar.setRatio(in);
    EXPECT_EQ(bar.ratio(), out);
    EXPECT_EQ(bar.bar()->scaleX(), out);
  }
  engine::Bitmap bg = ProgressBar::roundedBackground(175, 20, 4);
  EXPECT_EQ(bg.at(0, 0)[3], 0) << "rounded corner";
  // The alpha byte is 0.6 * 255 = 153, read near the middle of the picture, away from the corners.
  EXPECT_EQ(bg.at(87, 10)[3], 153) << "black at 0.6";
}

TEST(BasePopupViewTest, QuestionLayoutPutsTheAffirmativeButtonLeft) {
  ShellFixture f;
  struct Question : BasePopupView {
    explicit Question(ViewContext& c) : BasePopupView(c) { createQuestionPopup("Title", "Message", "Yes", "No"); }
  } popup(f.views);
  // Must be an ASSERT: the lines below go through both pointers.
  ASSERT_TRUE(popup.affirmativeButton() && popup.cancelButton());
  EXPECT_EQ(popup.overlay()->alpha(), 0.5);
  EXPECT_LT(popup.affirmativeButton()->x(), popup.cancelButton()->x());
  // The sizes are shares of the 960 x 640 stage: the buttons sit at 0.4 * 640 = 256 and the box is
  // 0.6 * 960 = 576 wide. The checks on the box allow one pixel for rounding.
  EXPECT_EQ(popup.affirmativeButton()->y(), 0.4 * 640);
  engine::Rect box = popup.popupContainer()->getBounds(nullptr);
  EXPECT_NEAR(box.x + box.width / 2, 480, 1) << "centred on the stage";
  EXPECT_NEAR(box.width, 0.6 * 960, 1);
}

TEST(BaseMenuViewTest, CloseButtonAsksTheBusAndTheContainerSitsInTheMiddle) {
  ShellFixture f;
  HelpMenu menu(f.views);
  // The background is 0.9 * 960 = 864 wide, which leaves 96, or 48 on each side. Its height is
  // 0.96 * 640 = 614.4, cut to 614, and the remaining 26 pixels split into 13 above and 13 below.
  EXPECT_NEAR(menu.menuContainer()->x(), 48, 1e-9);
  EXPECT_NEAR(menu.menuBackground()->width(), 864, 1e-9);
  EXPECT_NEAR(menu.menuBackground()->height(), 614, 1e-9) << "0.96 of the height, whole pixels";
  EXPECT_NEAR(menu.menuContainer()->y(), 13, 1e-9) << "as far from the top as from the bottom";
  int closes = 0;
  f.engine.bus().addEventListener(MenuEvent::CLOSE_MENU, [&](engine::Event&) { ++closes; });
  // A second menu is needed because the root takes ownership through a unique_ptr and so cannot
  // hold the local one. Touches reach just what hangs on the stage.
  f.root->add(std::make_unique<HelpMenu>(f.views));
  auto* shown = static_cast<HelpMenu*>(f.root->childAt(0));
  // The touch is aimed at the centre of the button's measured bounds, so the test keeps working if
  // the layout moves the button.
  engine::Rect b = shown->closeButton()->getBounds(nullptr);
  f.engine.onTouch(1, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
  f.engine.onTouch(1, engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace spider::shell::testing

namespace spider::shell::testing {
namespace {

TEST(RootSceneTest, TurnsThePortraitPictureAQuarterBack) {
  // A 3 x 2 portrait picture with a different red value per pixel.
  engine::Bitmap portrait(3, 2);
  // The value encodes its source: tens for the row, units for the column. The top row reads 0, 1,
  // 2 and the bottom row 10, 11, 12, so a wrong turn or a mirror image shows at once.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) portrait.at(x, y)[0] = std::uint8_t(10 * y + x), portrait.at(x, y)[3] = 255;
  engine::Bitmap turned = RootScene::turnQuarterBack(portrait);
  ASSERT_EQ(turned.width, 2);
  ASSERT_EQ(turned.height, 3);
  // Counter-clockwise: the top row of the portrait becomes the left column, read upwards.
  const int expected[3][2] = {{2, 12}, {1, 11}, {0, 10}};
  // Pixel (x, y) of the result comes from (2 - y, x) of the portrait. For (1, 0) that is column 2
  // of row 1, which holds 12.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(turned.at(x, y)[0], expected[y][x]) << x << "," << y;
}

}  // namespace
}  // namespace spider::shell::testing

namespace spider::shell::testing {
namespace {

TEST(ViewFactoriesTest, UnknownNumbersGiveNoViewAndSaySo) {
  ShellFixture f;
  PopupManager popups;
  MenuManager menus;
  popups.setBuilder(PopupManager::QUIT_GAME, [&](std::int32_t) { return f.make<Popup>(); });
  menus.setBuilder(MenuManager::HELP, [&] { return f.make<HelpMenu>(); });
  TraceCapture log;
  EXPECT_NE(popups.createPopupView(PopupManager::QUIT_GAME), nullptr);
  // The last number has a name but no builder was set for it, and it gives nullptr just like the
  // numbers that are unknown. Callers have to be ready for null in both cases.
  for (std::int32_t bad : {0, 7, -1, PopupManager::LOAD_OR_NEW_GAME}) EXPECT_EQ(popups.createPopupView(bad), nullptr);
  EXPECT_NE(menus.createMenuView(MenuManager::HELP), nullptr);
  EXPECT_EQ(menus.createMenuView(3), nullptr);
  EXPECT_TRUE(log.contains("no popup number 7"));
  EXPECT_TRUE(log.contains("no menu number 3"));
  EXPECT_EQ(PopupManager::gameTypeOf(PopupManager::NEW_GAME_EASY), game::GameType::Easy);
  EXPECT_EQ(PopupManager::gameTypeOf(PopupManager::NEW_GAME_HARD), game::GameType::Hard);
  // Only the popups that start a game carry a game type. Others give nullopt, not a default
  // difficulty.
  EXPECT_EQ(PopupManager::gameTypeOf(PopupManager::QUIT_GAME), std::nullopt);
}

TEST(ViewContextTest, LocalizedNamesFallBackToEnglishThenThePlainName) {
  ShellFixture f;
  f.views.setLanguage("de");
  f.views.texture("title_en");  // known names: cached stand-ins
  f.views.texture("logo");
  f.views.texture("flag_de");
  // Opened after the three calls above, so the messages about their missing art are not captured.
  TraceCapture log;
  // The three names take the three steps of the search: flag has its German texture, title has
  // only the English one, and logo has neither and comes back unchanged.
  EXPECT_EQ(f.views.localizedName("flag"), "flag_de");
  EXPECT_EQ(f.views.localizedName("title"), "title_en");
  EXPECT_EQ(f.views.localizedName("logo"), "logo");
  EXPECT_TRUE(log.contains("no texture title_de, using title_en"));
}

}  // namespace
}  // namespace spider::shell::testing
