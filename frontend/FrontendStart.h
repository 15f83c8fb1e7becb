#pragma once
// The front end's start-up: what it lends to the layers below it, registered in one call.
// The layers below cannot name the front end's classes, so each offers a seam that the front
// end fills here:
//
//   core/GameApplication.h   the first scene: the home page (LayerMenu::createScene)
//   scene/EventDialogs.h     the openers of the live events' dialogs that the level scene's
//                            dialogs show: the treasure streak's exit warning
//                            (DialogTreasureExit), its information (DialogTreasureShow) and
//                            the snowman panel (PanelSnowman behind the scene's SnowmanPanel)
//   scene/MapScene.h         the level map's scene: not registered, as the level map is not
//                            built yet; the level scene and the home page then get the seam's
//                            empty stand-in scene
//   scene/EmbeddedTopBar.h   the coin bar of the level-start and booster purchase dialogs: not
//                            registered, as the top bar is not built yet; those dialogs go
//                            without it
//
// Every host calls frontend_install() once before it starts the application (app/GameHost.cpp),
// and so do tests of a real run. Calling it again registers the same again.
void frontend_install();

// Takes back everything frontend_install registered, leaving those seams empty (for tests
// that install the front end and must leave the process as they found it).
void frontend_uninstall();
