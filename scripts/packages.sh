#!/usr/bin/env bash
# Every Debian package Vantrel builds, runs or tests with, one a line.
cat <<'LIST'
build-essential
cmake
ninja-build
pkg-config
clang
libclang-rt-14-dev
qt6-base-dev
qt6-base-dev-tools
libqt6opengl6-dev
libgl-dev
libqscintilla2-qt6-dev
qt6-webengine-dev
libqt6test6
libpcre2-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
libxcb1-dev
libfontconfig-dev
xvfb
openbox
dbus-daemon
fonts-dejavu-core
libpng-dev
libjpeg-dev
qt6-multimedia-dev
qt6-serialport-dev
libmpg123-dev
libflac-dev
libmodplug-dev
libfluidsynth-dev
timgm6mb-soundfont
espeak-ng
LIST
