// prover: finds a run that finishes a built-in level and writes it as a replay.
//
//   prover --out DIR [options] LEVEL... | all
//
// LEVEL is a level folder of the level tables ("intro/1", "1/7"). For each level it searches a
// finishing run of the real game (level builder, drone, events, play scene; no drawing, fixed
// seed), writes it to DIR/<folder with / as _>.txt as an input script for the hovix binary,
// replays that file from a fresh start to confirm it, and prints one table row: finished or
// not, frames used, stars and sparks taken.
//
// Options: --assets ROOT (default: the build's assets_root beside this program), --jobs N
// (candidates flown at once; default: the processors less one), --budget SECONDS (per level,
// default 900), --seed S (the game's seed, default 1), --search-seed S, --tries N (search N
// times with other candidates and keep the best run: most stars, then sparks, then fewest
// frames; stops early at three stars), --table FILE (also write the table there, as Markdown),
// --check (replay the existing files only), --all-stars (only a run that takes every star of
// the level counts), --suffix S (write DIR/<folder with / as _>S.txt, a second replay beside the
// level's first, e.g. "-stars" for a star run), --verbose.
// Exit status: 0 every level finished, 1 some did not, 2 wrong use.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "search.h"

namespace fs = std::filesystem;

namespace {

std::string replayName(const std::string& folder, const std::string& suffix) {
  std::string s = folder;
  for (char& c : s)
    if (c == '/') c = '_';
  return s + suffix + ".txt";
}

int usage() {
  std::fprintf(
      stderr,
      "usage: prover --out DIR [--assets ROOT] [--jobs N] [--budget SECONDS] [--seed S]\n"
      "              [--search-seed S] [--tries N] [--table FILE] [--check] [--all-stars]\n"
      "              [--suffix S] [--verbose]\n"
      "              LEVEL...|all\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, out, table, suffix;
  prover::SearchOptions options;
  options.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  bool check = false;
  int tries = 1;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--assets")
        assets = value();
      else if (a == "--out")
        out = value();
      else if (a == "--table")
        table = value();
      else if (a == "--jobs")
        options.jobs = std::max(1, std::stoi(value()));
      else if (a == "--budget")
        options.budgetSeconds = std::stod(value());
      else if (a == "--seed")
        options.seed = std::stoull(value());
      else if (a == "--search-seed")
        options.searchSeed = std::stoull(value());
      else if (a == "--tries")
        tries = std::max(1, std::stoi(value()));
      else if (a == "--check")
        check = true;
      else if (a == "--verbose")
        options.verbose = true;
      else if (a == "--all-stars")
        options.allStars = true;
      else if (a == "--suffix")
        suffix = value();
      else if (!a.empty() && a[0] == '-')
        return usage();
      else
        wanted.push_back(a);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "prover: %s\n", e.what());
      return usage();
    }
  }
  if (out.empty() || wanted.empty()) return usage();
  if (assets.empty())
    assets = (fs::read_symlink("/proc/self/exe").parent_path() / "assets_root").string();
  if (!fs::is_directory(assets)) {
    std::fprintf(stderr, "prover: no asset folder %s\n", assets.c_str());
    return 2;
  }
  fs::create_directories(out);

  std::vector<prover::LevelRow> rows;
  try {
    const auto all = prover::builtInLevels(assets);
    for (const std::string& w : wanted) {
      bool found = false;
      for (const auto& r : all) {
        if (w == "all" || w == r.folder) {
          // levels without a file yet are left out of "all"
          if (w == "all" &&
              !fs::exists(fs::path(assets) / "assets" / "levels" / r.folder / "level.svg"))
            continue;
          rows.push_back(r);
          found = true;
        }
      }
      if (!found) {
        std::fprintf(stderr, "prover: no level %s in the level tables\n", w.c_str());
        return 2;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prover: %s\n", e.what());
    return 2;
  }

  // A folder no other run shares: several checkouts prove and test at once.
  std::string scratch = (fs::temp_directory_path() / "hovix-prover.XXXXXX").string();
  if (!mkdtemp(scratch.data())) {
    std::fprintf(stderr, "prover: no scratch folder: %s\n", std::strerror(errno));
    return 2;
  }
  std::vector<std::string> lines{"| level | finished | frames | stars | sparks | search |",
                                 "|---|---|---|---|---|---|"};
  std::printf("%s\n%s\n", lines[0].c_str(), lines[1].c_str());
  std::fflush(stdout);
  bool allFinished = true;
  for (const auto& row : rows) {
    const std::string file = (fs::path(out) / replayName(row.folder, suffix)).string();
    const auto t0 = std::chrono::steady_clock::now();
    if (!check) std::fprintf(stderr, "%s: searching\n", row.folder.c_str());
    prover::Outcome o;
    if (check) {
      o = prover::replay(row, assets, scratch, file);
    } else {
      // Several searches with other candidates; the best run is kept: finished, then the most
      // stars, then the most sparks, then the fewest frames.
      auto better = [](const prover::Outcome& a, const prover::Outcome& b) {
        if (a.finished != b.finished) return a.finished;
        if (a.stars != b.stars) return a.stars > b.stars;
        if (a.sparks != b.sparks) return a.sparks > b.sparks;
        return a.goalFrame < b.goalFrame;
      };
      for (int t = 0; t < tries; ++t) {
        prover::SearchOptions so = options;
        so.searchSeed = options.searchSeed + static_cast<std::uint64_t>(t);
        const std::string candidate = file + ".try";
        const prover::Outcome tried = prover::prove(row, assets, scratch, so, candidate);
        if (t == 0 || better(tried, o)) {
          o = tried;
          if (tried.finished) fs::rename(candidate, file);
        }
        std::error_code ec;
        fs::remove(candidate, ec);
        if (o.finished && o.stars >= 3) break;
      }
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    char buf[256];
    if (o.finished) {
      std::snprintf(buf, sizeof buf, "| %s | yes | %ld | %d | %d | %.0f s |", row.folder.c_str(),
                    o.goalFrame, o.stars, o.sparks, secs);
    } else {
      allFinished = false;
      std::snprintf(buf, sizeof buf, "| %s | no (%s) | | | | %.0f s |", row.folder.c_str(),
                    o.why.c_str(), secs);
    }
    lines.push_back(buf);
    std::printf("%s\n", buf);
    std::fflush(stdout);
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (!table.empty()) {
    std::ofstream t(table);
    for (const auto& l : lines) t << l << "\n";
  }
  return allFinished ? 0 : 1;
}
