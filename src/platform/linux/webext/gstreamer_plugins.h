#pragma once

#include <string>

namespace saver::linux_platform {

// WebKit starts GStreamer in the web process for the player's sound and for the H.264 video
// Ruffle decodes through WebCodecs. On a user's first run GStreamer builds its plugin registry
// by loading every installed plugin, which delayed the first frame by over a second; the
// player needs only the few plugins that carry sound out and decode video.

// Makes ownFolder hold links to those of the player's plugins that systemFolder has (and no
// others). False when it cannot, or when GStreamer's core elements are not among them.
bool LinkPlayerPlugins(const std::string& systemFolder, const std::string& ownFolder);

// Where the player's plugins are linked (read-only for the web process) and where its own
// registry is kept (written by it), in the user's cache folder; the web process's sandbox
// mounts both.
struct PlayerPluginFolders {
  std::string plugins;
  std::string registry;
};
PlayerPluginFolders PlayerPluginFoldersOfUser();

// In the program, before a web process starts, unless the environment already chooses
// GStreamer's plugins or registry: links the player's plugins and makes the registry's folder.
// False when it cannot; the web process then leaves GStreamer as it is.
bool PreparePlayerPlugins();

// In the web process, before GStreamer starts, unless the environment already chooses:
// shows GStreamer only the plugins the program linked, with a registry of the program's own,
// so the one other programs share is left as it is. Does nothing when they are not there.
void LimitGStreamerToPlayerPlugins();

}  // namespace saver::linux_platform
