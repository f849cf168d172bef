// Every kind of band and item, small.
object Small: TReport
  Title = 'It''s a'#13#10'test' +
          ' report'
  PaperSize = A5
  Orientation = Landscape
  Margins = (5 5 5 5.5)
  Font.Name = 'Courier'
  Font.Size = 8
  Font.Style = [Bold]
  object Head: TBand
    Kind = PageHeader
    Height = 8
    PrintOnFirstPage = False
    object Logo: TImage
      Left = 0
      Top = 0
      Width = 20
      Height = 8
    end
    object Page: TSysField
      Left = 150
      Width = 40
      Height = 4
      Data = PageOfPages
      Caption = 'Page '
      Alignment = taRightJustify
    end
  end
  object Cols: TBand
    Kind = ColumnHeader
    Height = 5
    RepeatOnEveryPage = True
    Color = clSilver
    object ColA: TLabel
      Width = 40
      Height = 5
      Caption = 'Group'
      Frame = [All]
      Layout = Center
    end
  end
  object Grp: TBand
    Kind = GroupHeader
    Height = 5
    GroupKey = 'GroupField'
    object GroupField: TField
      Width = 60
      Height = 5
      Font.Style = [Italic, Underline]
    end
  end
  object Rows: TBand
    Kind = Detail
    Height = 4
    Stretch = True
    KeepTogether = True
    Columns = 2
    ColumnGap = 3
    PrintIfEmpty = True
    object Value: TField
      Width = 50
      Height = 4
      WordWrap = True
      Stretch = True
      RepeatSingleValue = False
      Tag = 101
    end
    object Rule: TLine
      Top = 4
      Width = 50
      Height = 0
      Stretch = True
      Pen.Width = 0.3
      Pen.Color = $00FF0000
    end
    object Box: TShape
      Left = 52
      Width = 6
      Height = 4
      Shape = RoundRect
      Brush.Color = clYellow
    end
  end
  object GrpEnd: TBand
    Kind = GroupFooter
    Height = 3
    GroupKey = 'GroupField'
  end
  object Sum: TBand
    Kind = Summary
    Height = 6
    StartNewPage = True
    object Total: TSysField
      Width = 80
      Height = 6
      Data = DateTime
      Font.Color = clMaroon
    end
  end
  object Foot: TBand
    Kind = PageFooter
    Height = 4
    object FileName: TSysField
      Width = 60
      Height = 4
      Data = FileName
    end
  end
end
