/*
 * Builds the menu's display tree, lays it out on each resize and turns button clicks into game
 * events. The constructor creates and names every child and wires each button through onClick to a
 * member handler. The panels in elements are exclusive: showElement hides all but one, and the
 * handlers open panels through it. A new game takes two steps: "new game" opens the mode bar, a
 * mode button calls newGame, and newGame either sends the event or opens the overwrite
 * confirmation, keeping the mode in pickedMode for its "yes" button.
 */
#include "gui/MainMenu.h"

#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "gui/GUIManager.h"
#include "gui/MissionBook.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

constexpr std::uint32_t kPlainText = 0xCBE2FF;

// With edition E and version V this gives "E edition - V  "; with an empty edition it gives only
// "V  ". The two trailing blanks are part of the text that handleResize right-aligns.
std::string buildLine() {
    std::string text;
    if (!Settings::BUILD_EDITION.empty()) text += Settings::BUILD_EDITION + " edition - ";
    return text + Settings::BUILD_VERSION + "  ";
}

}  // namespace

MainMenu::MainMenu(GUIContext& context, GUIManager& gui, BuildManager& build, const MissionBook& missions)
    : GUIBase(context), _gui(gui), _build(build), _missionManager(missions) {
    // The container holds the fade bar and the logo, so the one y tween in show moves both; the
    // bars and panels are direct children and stay put.
    _container = std::make_unique<pf::Sprite>();
    _container->setName("container");
    addChild(*_container);
    _fadebar = std::make_unique<Renderable>();
    _fadebar->setName("fadebar");
    _logo = std::make_unique<Logo>(context_);
    _logo->setName("logo");
    _container->addChild(*_fadebar);
    _container->addChild(*_logo);

    // The labels double as lookup keys: get_resumegame finds its button by the exact label "resume
    // game", and the last label keeps its trailing blank.
    menu = std::make_unique<MenuBar>(context_,
                                     std::vector<MenuBar::Item>{{"new game", 0x779640},
                                                                {"resume game", 0x4074A0},
                                                                {"options", 0xD36B25},
                                                                {"credits", 0xE0A11C},
                                                                {"quit ", kPlainText}},
                                     600);
    menu->setName("menu");
    addChild(*menu);
    newGameConfirm = std::make_unique<MenuBar>(
        context_,
        std::vector<MenuBar::Item>{
            {"overwrite previous game?", kPlainText}, {"yes", kPlainText}, {"cancel", kPlainText}},
        600);
    newGameConfirm->setName("newGameConfirm");
    newGameConfirm->getIndex(0)->set_enabled(false);  // a caption
    addChild(*newGameConfirm);
    // The mode bar is narrower and 15 units left of the main bar, and each item carries an icon
    // name; its item indices 0 to 2 are the modes newGame switches on.
    pickGameType = std::make_unique<MenuBar>(context_,
                                             std::vector<MenuBar::Item>{
                                                 {Settings::getGameModeName(0), kPlainText, "gametype-0"},
                                                 {Settings::getGameModeName(1), kPlainText, "gametype-1"},
                                                 {Settings::getGameModeName(2), kPlainText, "gametype-2"},
                                             },
                                             565, -15);
    pickGameType->setName("pickGameType");
    pickGameType->durationHide = 0.3;
    addChild(*pickGameType);
    pickGameType->show();

    _missions = std::make_unique<MissionDisplay>(context_, missions, true);
    _missions->setName("missions");
    _credits = std::make_unique<Credits>(context_);
    _credits->setName("credits");
    _options = std::make_unique<OptionsDisplay>(context_, build);
    _options->setName("options");
    addChild(*_missions);
    addChild(*_credits);
    addChild(*_options);
    _gameCenterIcon = std::make_unique<GameCenterIcon>(context_);
    _gameCenterIcon->setName("gameCenterIcon");
    addChild(*_gameCenterIcon);
    time = std::make_unique<TimeDisplay>(context_);
    time->setName("time");
    addChild(*time);
    // The main bar is not in this list, so showElement never hides it; the mode bar and the
    // confirmation are, so opening any other panel closes them.
    elements = {newGameConfirm.get(), pickGameType.get(), _credits.get(), _options.get(), _missions.get()};

    buildInfo = FontSettings::getDefaultTextField(context_.fonts, 13, 0x525063, 1280);
    buildInfo->setName("buildInfo");
    buildInfo->set_text(buildLine());
    addChild(*buildInfo);
    pf::DisplayObject::setVisible(true);

    onClick(menu->getIndex(0), &MainMenu::handleClickNewGame);
    onClick(get_resumegame(), &MainMenu::handleClickResume);
    onClick(menu->getIndex(2), &MainMenu::handleClickOptions);
    onClick(menu->getIndex(3), &MainMenu::handleClickCredits);
    onClick(menu->getIndex(4), &MainMenu::handleClickQuit);
    onClick(newGameConfirm->getIndex(1), &MainMenu::handleClickOverwrite);
    onClick(newGameConfirm->getIndex(2), &MainMenu::handleClickCancel);
    onClick(pickGameType->getIndex(0), &MainMenu::handleClickNewClassic);
    onClick(pickGameType->getIndex(1), &MainMenu::handleClickNewPlus);
    onClick(pickGameType->getIndex(2), &MainMenu::handleClickNewZen);
}

// The tween started in show targets the container, which is released after this body runs, so the
// tween is stopped first.
MainMenu::~MainMenu() { context_.tweens.stop(_container.get()); }

void MainMenu::onClick(BarTextButton* button, void (MainMenu::*handler)(pf::Event*)) {
    button->addEventListener(
        pf::EventType::Click, [this, handler](pf::Event& e) { (this->*handler)(&e); }, 0, pf::ListenerKey(this));
}

void MainMenu::show(bool instant) {
    GUIBase::show(instant);
    const Core* core = _build.station != nullptr ? _build.station->core : nullptr;
    // Resume needs a station whose core is older than MIN_RESUME_AGE: a core aged 0.05 seconds
    // leaves the button disabled, one aged 0.2 enables it.
    get_resumegame()->set_enabled(core != nullptr && core->age > MIN_RESUME_AGE);
    pf::DisplayTweens::to(context_.tweens, *_container, instant ? INSTANT_DURATION : 1, {{"y", CONTAINER_SHOWN_Y}});
    _logo->show(instant);
    _gameCenterIcon->show(instant);
    time->show();
    menu->show(instant);
}

void MainMenu::home(bool save) {
    // progress_ is never null: setProgress falls back to noProgress_, whose save does nothing.
    if (save) progress_->save();
    show();
    // The missions panel animates in while the mode bar, confirmation, credits and options vanish
    // at once.
    showElement(_missions.get(), false, true);
}

// hideInstant lets the outgoing panels vanish at once while the incoming one still animates;
// passing null hides every panel and shows none.
void MainMenu::showElement(GUIBase* element, bool instant, bool hideInstant) {
    for (GUIBase* other : elements) {
        if (other != element) other->hide(instant || hideInstant);
    }
    if (element != nullptr) element->show(instant);
}

bool MainMenu::stationHasCrew() const { return _build.station != nullptr && !_build.station->minions.empty(); }

void MainMenu::newGame(int mode, bool skipConfirm) {
    // Stored before the crew check, so that handleClickOverwrite can start the same mode after the
    // confirmation.
    pickedMode = mode;
    if (!skipConfirm && stationHasCrew()) {
        context_.sound(Sfx::menu_error);
        newGameConfirm->show();  // below the mode bar, which stays open
        return;
    }
    context_.sound(Sfx::menu_select);
    switch (mode) {
        case 0: _gui.menuEvent(GameEvent::NEW_GAME); break;
        case 1: _gui.menuEvent(GameEvent::NEW_GAME_PLUS); break;
        case 2: _gui.menuEvent(GameEvent::NEW_GAME_ZEN); break;
        default: break;
    }
}

void MainMenu::handleClickNewGame(pf::Event* event) {
    // Closing goes through handleClickCancel so that the main bar's alpha is restored and the
    // missions panel returns.
    if (pickGameType->get_isShowing()) {
        handleClickCancel(event);  // a second click closes the mode bar
        return;
    }
    // Plus and zen open once every mission of level 0 is complete.
    const bool unlocked = _missionManager.getCompletedLevel() >= 0;
    // getCompletedLevel is -1 until level 0 is complete, so plus and zen stay disabled until then;
    // the flags are refreshed each time the bar opens.
    pickGameType->getIndex(1)->set_enabled(unlocked);
    pickGameType->getIndex(2)->set_enabled(unlocked);
    context_.sound(Sfx::menu_select);
    // The main bar dims to 0.7 while the mode bar is open; handleClickCancel tweens it back to 1.
    pf::DisplayTweens::to(context_.tweens, *menu, MENU_FADE_SECONDS, {{"alpha", DIMMED_MENU_ALPHA}});
    showElement(pickGameType.get());
}

void MainMenu::newGameInMode(int mode, pf::Event*) {
    // The enabled flag is checked here, so a click on a locked mode starts nothing.
    if (pickGameType->getIndex(mode)->get_enabled()) newGame(mode);
}

void MainMenu::handleClickNewClassic(pf::Event* event) { newGameInMode(0, event); }
void MainMenu::handleClickNewPlus(pf::Event* event) { newGameInMode(1, event); }
void MainMenu::handleClickNewZen(pf::Event* event) { newGameInMode(2, event); }

void MainMenu::handleClickOverwrite(pf::Event*) {
    context_.sound(Sfx::menu_select);
    newGame(pickedMode, true);
}

void MainMenu::handleClickCancel(pf::Event*) {
    pf::DisplayTweens::to(context_.tweens, *menu, MENU_FADE_SECONDS, {{"alpha", 1}});
    context_.sound(Sfx::menu_select);
    showElement(_missions.get());
}

void MainMenu::handleClickResume(pf::Event*) {
    if (get_resumegame()->get_enabled()) _gui.menuEvent(GameEvent::RESUME_GAME);
}

void MainMenu::handleClickOptions(pf::Event*) {
    if (_options->get_isShowing()) return;
    context_.sound(Sfx::menu_select);
    showElement(_options.get());
}

void MainMenu::handleClickCredits(pf::Event*) {
    if (_credits->get_isShowing()) return;
    context_.sound(Sfx::menu_select);
    showElement(_credits.get());
}

// Nothing is saved here: the way back to the menu saved already.
void MainMenu::handleClickQuit(pf::Event*) {
    if (context_.quit) context_.quit();
}

void MainMenu::handleResize() {
    GUIBase::handleResize();
    const int stageW = Settings::STAGE_W;
    const double stageH = Settings::STAGE_H;
    renderer.clearGraphics();
    renderer.drawFilledRect(VEIL_COLOR, VEIL_ALPHA, 0, 0, stageW, stageH);
    // The last strip starts at the first step not left of the stage's right edge.
    _fadebar->renderer.clearGraphics();
    // With DITHER_STEP 40 and a stage 100 wide, strips are drawn at 0, 40, 80 and 120: the check
    // follows each draw, so the last strip overlaps the edge.
    for (int x = 0;; x += DITHER_STEP) {
        _fadebar->renderer.drawTexturedRectFixedSize("menu-dither-fade", x, 0);
        if (x >= stageW) break;
    }
    _fadebar->setY(stageH * 0.5 - 138.5);
    menu->setY(stageH * 0.5 - 10);
    // The two secondary bars hang below the main one: on a stage 720 high the main bar is at 350,
    // the mode bar at 420 and the confirmation at 490.
    pickGameType->setY(menu->y() + 70);
    newGameConfirm->setY(menu->y() + 140);
    // Uses the text's measured width, so the line must already hold its text.
    buildInfo->setX(stageW - buildInfo->get_width() - 10);
    buildInfo->setY(stageH - 30);
}

}  // namespace bh
