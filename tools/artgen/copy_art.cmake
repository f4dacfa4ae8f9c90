# Copies what the generator writes (pictures, sounds and music) from one program folder to
# another; the executables and the player's data files stay where they are.
file(COPY ${SRC}/graphic ${SRC}/sound DESTINATION ${DST})
file(GLOB KV_TOP_SOUNDS ${SRC}/*.wav ${SRC}/*.mp3)
file(COPY ${KV_TOP_SOUNDS} DESTINATION ${DST})
