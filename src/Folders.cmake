# The folders of src/, lowest floor first. A folder includes headers only of its own and of the
# folders before it (tools/check-layers.sh checks that); the game is built from all but the first.
# A folder that does not exist yet is skipped.
set(VORLEN_SOURCE_FOLDERS platform names rules skins persistence board endgame views screen app)
set(VORLEN_GAME_FOLDERS ${VORLEN_SOURCE_FOLDERS})
list(REMOVE_ITEM VORLEN_GAME_FOLDERS platform)
