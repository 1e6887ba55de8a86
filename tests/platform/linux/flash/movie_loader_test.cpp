// Reading list entries off the main loop, without a display: files, file: and web addresses.
#include "platform/linux/flash/movie_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "swf/movie_writer.h"

namespace saver::linux_platform {
namespace {

// Serves one movie at /movie.swf on a free port of this machine.
class LocalMovieServer {
 public:
  explicit LocalMovieServer(std::string bytes) : bytes_(std::move(bytes)) {
    server_ = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(
        server_, "/movie.swf",
        [](SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
          auto* body = static_cast<std::string*>(data);
          soup_server_message_set_status(message, 200, nullptr);
          soup_server_message_set_response(message, "application/x-shockwave-flash",
                                           SOUP_MEMORY_COPY, body->data(), body->size());
        },
        &bytes_, nullptr);
    soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr);
    GSList* uris = soup_server_get_uris(server_);
    gchar* base = g_uri_to_string(static_cast<GUri*>(uris->data));
    address_ = std::string(base) + "movie.swf";
    g_free(base);
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  }
  ~LocalMovieServer() {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
  // "http://127.0.0.1:<port>/movie.swf"
  const std::string& Address() const { return address_; }

 private:
  std::string bytes_;
  SoupServer* server_ = nullptr;
  std::string address_;
};

// Loads the entry; the movie's frame count, or nullopt when it was not prepared.
std::optional<uint16_t> Load(const std::string& entry) {
  SoupSession* session = NewMovieSession();
  bool finished = false;
  std::optional<uint16_t> frames;
  {
    MovieLoader loader(session, entry, [&](std::optional<PreparedMovie> movie) {
      finished = true;
      if (movie) frames = movie->frameCount;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, FALSE);
    }
  }
  g_object_unref(session);
  return frames;
}

std::string Upper(std::string text, size_t count) {
  for (size_t i = 0; i < count && i < text.size(); ++i) text[i] = g_ascii_toupper(text[i]);
  return text;
}

TEST(MovieLoader, SchemesCompareWithoutCase) {
  swf::MovieOptions options;
  options.frames = 17;
  const std::string bytes = swf::WriteMovie(options);
  testing::TempFolder folder;
  folder.Write("a.swf", bytes);
  LocalMovieServer server(bytes);
  const std::string web = server.Address();
  const std::string file = "file://" + folder.Path("a.swf");
  for (const std::string& entry : {web, Upper(web, 4), "Http" + web.substr(4), file, Upper(file, 4),
                                   "fILe" + file.substr(4), folder.Path("a.swf")}) {
    EXPECT_EQ(Load(entry), 17) << entry;
  }
}

TEST(MovieLoader, FileNamesAreBytes) {
  swf::MovieOptions options;
  options.frames = 9;
  testing::TempFolder folder;
  folder.Write("caf\xE9.swf", swf::WriteMovie(options));  // Latin-1, not UTF-8
  EXPECT_EQ(Load(folder.Path("caf\xE9.swf")), 9);
  EXPECT_EQ(Load(folder.Path("caf\xC3\xA9.swf")), std::nullopt);
}

}  // namespace
}  // namespace saver::linux_platform
