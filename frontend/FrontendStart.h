#pragma once
// The front end's start-up: what it lends to the layers below it, registered in one call.
// The layers below cannot name the front end's classes, so each offers a seam that the front
// end fills here:
//
//   core/GameApplication.h   the first scene: the home page (LayerMenu::createScene)
//   scene/EventDialogs.h     the openers of the live events' dialogs that the level scene's
//                            dialogs show: the treasure streak's exit warning
//                            (DialogTreasureExit), its information (DialogTreasureShow), the
//                            snowman panel (PanelSnowman behind the scene's SnowmanPanel) and
//                            the race standings after a won level (DialogRankResult)
//   scene/MapScene.h         the level map's scene (LayerStageMap::createScene), made anew
//                            each time the home page or a level leads to the map
//   scene/EmbeddedTopBar.h   the coin bar of the level-start and booster purchase dialogs
//                            (PanelTopBar::make; the seam hides its "node_other" and names it
//                            "panel_tov_coin")
//
// Every host calls frontend_install() once before it starts the application (app/GameHost.cpp),
// and so do tests of a real run. Calling it again registers the same again.
void frontend_install();

// Takes back everything frontend_install registered, leaving those seams empty (for tests
// that install the front end and must leave the process as they found it).
void frontend_uninstall();
