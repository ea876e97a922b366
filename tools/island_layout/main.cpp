// island_layout: builds the island graph the game loads from the hand-edited
// layout, after checking that every step of the land can be lived on; and
// takes pictures of the whole island at some steps, to look at them.
//
//   island_layout check  [layout] [step table]         the checks only
//   island_layout build  [layout] [graph] [step table]  checks, then writes the graph
//   island_layout pictures [folder] [steps…]            island_<step>.png at 540×960
//   island_layout screens [folder] [en|ko] [step]       the game's main screen and a hand in play
//   island_layout develop [folder] [en|ko] [step] [fish] [develop|rain|present|main]   a scene of the island
//
// Defaults: assets/Land/Land1.layout.json, assets/Land/Land1.json,
// assets/Data/DataBase_Step_Land1.json. The pictures use the offscreen driver.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IslandPictures.h"
#include "LandLayout.h"
#include "data/DataBase_Step.h"
#include "engine/Engine.h"
#include "island/NaviGraphFile.h"
#include "island/NaviLand.h"
#include "island/NaviRegion.h"

namespace {

const std::string kAssets = SI_ASSETS_DIR;

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

std::string Arg(const std::vector<std::string>& args, size_t i, const std::string& fallback) {
  return i < args.size() ? args[i] : fallback;
}

int MaxStep(const std::string& stepsPath) {
  std::string text, error;
  if (!ReadText(stepsPath, text)) {
    std::fprintf(stderr, "cannot read the step table %s\n", stepsPath.c_str());
    return -1;
  }
  std::optional<DataBase_Step> steps = DataBase_Step::Parse(text, error);
  if (!steps || steps->Count() == 0) {
    std::fprintf(stderr, "the step table %s is malformed: %s\n", stepsPath.c_str(), error.c_str());
    return -1;
  }
  return steps->Count() - 1;
}

int CheckAndBuild(const std::vector<std::string>& args, bool write) {
  const std::string layoutPath = Arg(args, 1, kAssets + "/Land/Land1.layout.json");
  const std::string graphPath = write ? Arg(args, 2, kAssets + "/Land/Land1.json") : "";
  const std::string stepsPath = Arg(args, write ? 3 : 2, kAssets + "/Data/DataBase_Step_Land1.json");
  const int maxStep = MaxStep(stepsPath);
  if (maxStep < 0) return 1;
  std::string text, error;
  if (!ReadText(layoutPath, text)) {
    std::fprintf(stderr, "cannot read %s\n", layoutPath.c_str());
    return 1;
  }
  engine::Engine engine;  // the land's objects live in a scene
  std::unique_ptr<NaviLand> land = LandLayout::Build(text, error);
  if (!land) {
    std::fprintf(stderr, "%s: %s\n", layoutPath.c_str(), error.c_str());
    return 1;
  }
  const std::vector<std::string> faults = LandLayout::Check(*land, maxStep);
  for (const std::string& f : faults) std::fprintf(stderr, "%s: %s\n", layoutPath.c_str(), f.c_str());
  if (!faults.empty()) return 1;
  size_t nodes = land->AllNodes().size(), objects = 0;
  for (auto* r : land->regions) objects += r->Objects.size();
  std::printf("%s: %zu regions, %zu nodes, %zu objects, steps 0..%d pass the checks\n", layoutPath.c_str(),
              land->regions.size(), nodes, objects, maxStep);
  if (!write) return 0;
  std::ofstream out(graphPath);
  out << NaviGraphFile::Write(*land) << "\n";
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", graphPath.c_str());
    return 1;
  }
  std::printf("wrote %s\n", graphPath.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string command = Arg(args, 0, "check");
  if (command == "check") return CheckAndBuild(args, false);
  if (command == "build") return CheckAndBuild(args, true);
  if (command == "pictures") {
    std::vector<int> steps;
    for (size_t i = 2; i < args.size(); ++i) steps.push_back(std::atoi(args[i].c_str()));
    if (steps.empty()) steps = {0, 5, 10, 15, 20};
    return TakeIslandPictures(Arg(args, 1, "island_pictures"), steps);
  }
  if (command == "screens")
    return TakeGameScreens(Arg(args, 1, "island_screens"), Arg(args, 2, "en"), std::atoi(Arg(args, 3, "10").c_str()));
  if (command == "develop")
    return TakeDevelopScreens(Arg(args, 1, "island_screens"), Arg(args, 2, "en"), std::atoi(Arg(args, 3, "4").c_str()),
                              std::atoll(Arg(args, 4, "2800").c_str()), Arg(args, 5, "develop"));
  std::fprintf(stderr, "usage: island_layout check|build|pictures|screens|develop …\n");
  return 2;
}
