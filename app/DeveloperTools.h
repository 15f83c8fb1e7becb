#pragma once
// The level-authoring tools behind the home page's developer methods: the desktop host
// registers the feature statistics, the level packer and the level shuffler
// (tools/LevelFeatures.h, LevelPacker.h, LevelShuffler.h) as the home page's tools
// (frontend/HomeDeveloperTools.h), each run on the process's hub. Their reports are not shown:
// the files they write are what a developer reads. The level screenshots and the garden test
// map are not built yet and stay unregistered.
void install_developer_tools();
