# Clip-art and text effects: copied beside the program as "ArtClip" and "texteffect". The metafiles
# and textures are made by tools/pictures/make_picture_data.py and committed.
lumivane_copy_data(pictures_data ${CMAKE_CURRENT_LIST_DIR}/pictures)
