#!/bin/sh
# The script template of the MP4 target: the movie recorder fills in its
# keywords and runs the result. It reads the list of frame files (one path
# a line, CR LF line ends), hands the frames in order to ffmpeg at the
# profile's frame rate and size, and ends in ffmpeg itself, so that ending
# this process ends the encoder. The frames are read at the profile's rate
# and passed on one for one, so the movie holds each frame once at any rate.
cd "%OUTPUT_DIR%" || exit 1
frames="%OUTPUT_VIDEO_NAME%_frames.ffconcat"
{
  echo "ffconcat version 1.0"
  tr -d '\r' < "%INPUT_LIST_FILE%" | while IFS= read -r frame; do
    if [ -n "$frame" ]; then
      echo "file '$frame'"
    fi
  done
} > "$frames" || exit 1
exec ffmpeg -y -loglevel error -f concat -safe 0 -r "%FPS%" -i "$frames" -vsync passthrough -s "%WIDTH%x%HEIGHT%" \
  -c:v libx264 -pix_fmt yuv420p "%OUTPUT_VIDEO_NAME%.mp4"
