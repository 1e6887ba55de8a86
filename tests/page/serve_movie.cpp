// The movie as a host serves it to the player page (frame reports inserted, carrying TOKEN),
// for the page's tests: serve_movie IN OUT TOKEN. Exit code 2 when IN is no movie the page is
// given.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/ruffle/movie_preparation.h"
#include "platform/ruffle/swf_movie.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: serve_movie IN OUT TOKEN\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const saver::ruffle::PreparedMovie movie = saver::ruffle::PrepareMovie(bytes, argv[3]);
    std::ofstream(argv[2], std::ios::binary) << *movie.bytes;
  } catch (const saver::ruffle::SwfFormatError& error) {
    std::cerr << "cannot be played: " << error.what() << "\n";
    return 2;
  }
  return 0;
}
