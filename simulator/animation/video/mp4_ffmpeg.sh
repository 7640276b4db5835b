#!/bin/sh
# The script template of the MP4 target: the movie recorder fills in its
# keywords and runs the result. It reads the list of frame files (one path
# a line, CR LF line ends) and hands the frames in order to ffmpeg at the
# profile's frame rate and size. The frames are read at the profile's rate
# and passed on one for one, so the movie holds each frame once at any rate.
# The movie is written under a temporary name and renamed once it is whole,
# so a failed encoding leaves no half movie and an earlier one stays.
cd "%OUTPUT_DIR%" || exit 1
frames="%OUTPUT_VIDEO_NAME%_frames.ffconcat"
partial="%OUTPUT_VIDEO_NAME%.mp4.part"
{
  echo "ffconcat version 1.0"
  tr -d '\r' < "%INPUT_LIST_FILE%" | while IFS= read -r frame; do
    if [ -n "$frame" ]; then
      echo "file '$frame'"
    fi
  done
} > "$frames" || exit 1
ffmpeg -y -loglevel error -f concat -safe 0 -r "%FPS%" -i "$frames" -vsync passthrough -s "%WIDTH%x%HEIGHT%" \
  -c:v libx264 -pix_fmt yuv420p -f mp4 "$partial"
status=$?
if [ "$status" -eq 0 ]; then
  mv -f "$partial" "%OUTPUT_VIDEO_NAME%.mp4" && exit 0
  status=$?
fi
rm -f "$partial"
exit "$status"
