<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="extra" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="extra.png" width="64" height="64"/>
</tileset>
