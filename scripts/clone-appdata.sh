# Sourced by the scripts that register, set up or run this clone: its application data (and
# with it the registry stand-in the editor reads) lies inside the clone unless QUILLON_APPDATA
# names another, so one clone's set-up never repoints another's registration.
# Needs `here`, the clone's root.
export QUILLON_APPDATA=${QUILLON_APPDATA:-"$here/.cache/demo-appdata"}
