#pragma once
// AudioClip: a sound loaded into the audio backend, with its length.

#include <string>

struct AudioClip {
  std::string name;
  int id = -1;       // the backend's clip id; -1 when it could not be loaded
  float length = 0;  // seconds
};
