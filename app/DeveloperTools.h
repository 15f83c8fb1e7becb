#pragma once
// The level-authoring tools behind the home page's developer methods: the desktop host
// registers the feature statistics, the level packer and the level shuffler
// (tools/LevelFeatures.h, LevelPacker.h, LevelShuffler.h), each run on the process's hub, and
// the level screenshots and the garden test map (tools/LevelScreenshots.h, GardenTestMap.h),
// which run on the home page itself, as the home page's tools (frontend/HomeDeveloperTools.h).
// Their reports are not shown: the files they write and the map they show are what a
// developer looks at.
void install_developer_tools();
